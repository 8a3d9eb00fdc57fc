// The one main() body both programs share: they differ only in the gear they are built on and
// in their icon.
#pragma once

#include <QChar>
#include <QColor>
#include <string_view>

namespace gearsim {

// Builds the workspace on the gear named `gearKey`, opens the main window with every command
// wired and runs the event loop; returns the exit status.
int RunProgram(int argc, char** argv, std::string_view gearKey, QColor iconWheel,
               QChar iconInitial);

}  // namespace gearsim
