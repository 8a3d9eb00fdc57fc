// A workspace of a gear as the program starts it: nominal dimensions, mid gear, solved.
#pragma once

#include <memory>

#include "model/workspace.h"

namespace gearsim::testing {

inline std::unique_ptr<Workspace> StartedWorkspace(const GearModel& gear) {
  auto ws = std::make_unique<Workspace>(gear);
  StartUp(*ws);
  SolveAndMap(*ws);
  return ws;
}

}  // namespace gearsim::testing
