// The gear a gearsim command works on.
#include "cli/gear_setup.h"

#include <string>

#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"

namespace gearsim::cli {

StartedGear StartGear(std::string_view key, std::span<const DimensionSetting> sets) {
  StartedGear g;
  g.gear = MakeGear(key);
  if (!g.gear) throw UsageError("--gear: unknown gear '" + Echo(key) + "'");
  g.ws = std::make_unique<Workspace>(*g.gear);
  StartUp(*g.ws);
  for (const DimensionSetting& s : sets)
    if (!EnterDimension(*g.ws, s.id, s.value))
      throw UsageError("--set: gear " + std::string(key) + " has no dimension " +
                       std::to_string(s.id));
  if (!sets.empty()) g.gear->MidGearPosition(*g.ws);
  SolveAndMap(*g.ws);
  return g;
}

}  // namespace gearsim::cli
