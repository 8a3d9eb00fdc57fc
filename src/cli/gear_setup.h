// The gear a gearsim command works on: started as the program starts (nominal dimensions, mid
// gear), then the --set dimensions entered in order as the dimension dialogs enter them, and mid
// gear recomputed when any was set.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "model/gear_model.h"
#include "model/workspace.h"

namespace gearsim::cli {

struct StartedGear {
  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;  // large: kept on the heap
};

// Throws UsageError for an unknown gear or a dimension id the gear does not have.
StartedGear StartGear(std::string_view key, std::span<const DimensionSetting> sets);

// The same, with the working state of a data file opened as the program's Open does, before the
// --set dimensions (none when dataFile is empty). A file that cannot be read, is too short or
// looks like the other gear's throws std::runtime_error with the reason.
StartedGear StartGear(std::string_view key, std::span<const DimensionSetting> sets,
                      const std::string& dataFile);

}  // namespace gearsim::cli
