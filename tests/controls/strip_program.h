// A program's control strip just after start-up, for the tests of the strip's handlers.
#pragma once

#include <memory>
#include <string_view>

#include "controls/main_controls.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"

namespace gearsim::testing {

using C = StripControl;

// A program just started: workspace start-up, then the window's create and activate.
struct Program {
  explicit Program(std::string_view key) : gear(MakeGear(key)), ws(*gear), controls(ws) {
    StartUp(ws);
    controls.run.FormCreate();
    controls.run.FormActivate();
  }
  float Dim(int id) const { return GetDimension(ws, id); }
  float Norm() const { return Dim(gear->RevArmToCentNormId()); }
  float Max() const { return Dim(gear->RevArmToCentMaxId()); }
  bool Enabled(C c) const { return controls.strip.State(c).enabled; }
  bool Visible(C c) const { return controls.strip.State(c).visible; }
  int Position(C c) const { return controls.strip.State(c).position; }

  std::unique_ptr<GearModel> gear;
  Workspace ws;
  MainControls controls;
};

}  // namespace gearsim::testing
