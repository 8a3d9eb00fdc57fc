// Corvane: the main window on the chain-driven gear. The program takes no arguments and
// looks up its wave and instruction files in the working directory.
#include <QApplication>
#include <cstdio>

#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "ui/diagrams/diagram_commands.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/main/command_pictures.h"
#include "ui/main/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setWindowIcon(gearsim::ProgramIcon(QColor(0, 0, 128), QChar(u'C')));
  const auto gear = gearsim::MakeGear("corvane");
  if (!gear) {
    std::fputs("corvane: gear not available\n", stderr);
    return 1;
  }
  gearsim::Workspace ws(*gear);
  gearsim::StartUp(ws);
  gearsim::TMainForm form(*gear, ws);
  // The dimension dialogs, the dynamic variables and undo.
  gearsim::WireEditingCommands(form, ws);
  gearsim::WireDiagramCommands(form, ws);
  // The steam display and its sound (menu item and tool button) have their rule built in.
  form.WireCommand(gearsim::MainCommand::SetSteam);
  form.show();
  return QApplication::exec();
}
