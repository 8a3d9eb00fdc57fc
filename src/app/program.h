// The one main() body both programs share: they differ only in the gear they are built on and
// in their icon.
#pragma once

#include "app/program_look.h"

namespace gearsim {

class GearModel;
class TDataFiles;
class TMainForm;
struct Workspace;

// Connects every command of the main window to the window that carries it out (dimension
// dialogs, diagrams, valve events, help, overlays, data files); returns the data-file commands.
TDataFiles* WireProgram(TMainForm& form, Workspace& ws, const GearModel& gear);

// Builds the workspace on the program's gear, opens the main window with every command wired
// and runs the event loop; returns the exit status.
int RunProgram(int argc, char** argv, const ProgramLook& look);

}  // namespace gearsim
