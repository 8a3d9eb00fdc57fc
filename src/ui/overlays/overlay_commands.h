// The main window's side of the measuring tools: "&ReferPoints", "SetRef&Points",
// "&DrawLinesCircles", "Pi&votData" (with their tool buttons), the reference jog bars, "RP1",
// "RP2", the "0" buttons, "DataTable", and the mouse handler every press of the drawing goes
// through.
#pragma once

#include "model/workspace.h"

namespace gearsim {

class TMainForm;
class TRefPnts;
class TDrawLines;
class TDataTable;
class MeasuringControls;

struct OverlayWindows {
  MeasuringControls* controls;
  TRefPnts* refPoints;
  TDrawLines* lines;
  TDataTable* dataTable;
};

// Creates the windows as children of the main window and wires the commands, the controls and
// the mouse handler. The returned objects live as long as the main window.
OverlayWindows WireOverlayCommands(TMainForm& form, Workspace& ws);

}  // namespace gearsim
