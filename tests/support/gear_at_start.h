// A gear of the catalogue and its workspace as the program starts them: nominal dimensions, mid
// gear, not yet solved. The fixtures of the editing and window tests build on it.
#pragma once

#include <memory>
#include <string_view>

#include "gears/gear_catalog.h"
#include "model/workspace.h"

namespace gearsim::testing {

struct GearAtStart {
  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;

  explicit GearAtStart(std::string_view key)
      : gear(MakeGear(key)), ws(std::make_unique<Workspace>(*gear)) {
    StartUp(*ws);
  }
};

}  // namespace gearsim::testing
