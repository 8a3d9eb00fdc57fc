// The gear a gearsim command works on.
#include "cli/gear_setup.h"

#include <stdexcept>
#include <string>

#include "gears/gear_catalog.h"
#include "io/data_set.h"
#include "model/dimension_entry.h"
#include "model/main_controls.h"

namespace gearsim::cli {

StartedGear StartGear(std::string_view key, std::span<const DimensionSetting> sets) {
  return StartGear(key, sets, std::string());
}

StartedGear StartGear(std::string_view key, std::span<const DimensionSetting> sets,
                      const std::string& dataFile) {
  StartedGear g;
  g.gear = MakeGear(key);
  if (!g.gear) throw UsageError("--gear: unknown gear '" + Echo(key) + "'");
  g.ws = std::make_unique<Workspace>(*g.gear);
  StartUp(*g.ws);
  if (!dataFile.empty()) {
    const LoadedDataFile loaded = LoadDataFile(*g.gear, dataFile);
    if (!loaded.ok) throw std::runtime_error(loaded.error);
    if (!loaded.otherGear.empty())
      throw std::runtime_error(OtherGearQuestion(dataFile, loaded.otherGear) + " (not opened)");
    MainControls controls(*g.ws);
    OpenDataSet(*g.ws, controls, loaded.image, dataFile);
  }
  for (const DimensionSetting& s : sets)
    if (!EnterDimension(*g.ws, s.id, s.value))
      throw UsageError("--set: gear " + std::string(key) + " has no dimension " +
                       std::to_string(s.id));
  if (!sets.empty()) g.gear->MidGearPosition(*g.ws);
  SolveAndMap(*g.ws);
  return g;
}

}  // namespace gearsim::cli
