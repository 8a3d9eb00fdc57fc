// The main window's "Draw&Graphs" commands and their tool buttons, wired to the diagram windows.
#pragma once

#include "model/workspace.h"

namespace gearsim {

class TMainForm;
class DiagramWindows;

// Creates the positions dialog and the four diagram windows as children of the main window and
// connects "&SineDiagram", "&OvalDiagram", "S&teamDiagram" and "&PortOpenClose" (and so tool
// buttons 14 to 17) to them; the windows stop the form's animation while they are open.
DiagramWindows& WireDiagramCommands(TMainForm& form, Workspace& ws);

}  // namespace gearsim
