// The one main() body both programs share: they differ only in the gear they are built on and
// in their icon.
#pragma once

#include "app/program_look.h"

namespace gearsim {

// Builds the workspace on the program's gear, opens the main window with every command wired
// and runs the event loop; returns the exit status.
int RunProgram(int argc, char** argv, const ProgramLook& look);

}  // namespace gearsim
