// The main window's control strip with its three sets of handlers: the run controls, the view
// controls and the display settings, all over one ControlStrip.
#pragma once

#include "controls/control_strip.h"
#include "controls/display_settings.h"
#include "controls/run_controls.h"
#include "controls/view_controls.h"
#include "model/workspace.h"

namespace gearsim {

struct MainControls {
  explicit MainControls(Workspace& ws)
      : run(strip, ws, ws.display), view(strip, ws.view), display(strip, ws) {}
  MainControls(const MainControls&) = delete;
  MainControls& operator=(const MainControls&) = delete;

  // The strip brought to a working state replaced as a whole (everything reset, or a data file
  // opened): the reverse-arm bar at mid gear over the new dimensions' range, the view bars at
  // rest and "Norm" offered when the view is not the home view.
  void ShowReplacedState() {
    run.ShowReplacedState();
    view.ShowReplacedState();
  }

  ControlStrip strip;
  RunControls run;
  ViewControls view;
  DisplaySettings display;
};

}  // namespace gearsim
