// The main window's side of the dimension editing: "&FrameDimensions" and "&CylinderDimensions"
// (menu "&EditDimen" and tool buttons 3 and 4) open the two dimension dialogs, the control
// strip's four dynamic-variable bars and "UnDo" act on the shared register and undo stack, and
// "D&ynamicVari" (with tool button 13) switches them on and off.
#pragma once

#include "model/workspace.h"

namespace gearsim {

class TMainForm;
class TDimensionDialog;
class DynamicControls;

struct EditingWindows {
  TDimensionDialog* frame;
  TDimensionDialog* cylinder;
  DynamicControls* mainControls;
};

// Creates the two dialogs as children of the main window and wires the commands and controls.
EditingWindows WireEditingCommands(TMainForm& form, Workspace& ws);

}  // namespace gearsim
