// The one main() body both programs share.
#include "app/program.h"

#include <QApplication>
#include <cstdio>
#include <string>

#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "ui/diagrams/diagram_commands.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/help/help_windows.h"
#include "ui/main/command_pictures.h"
#include "ui/main/main_form.h"

namespace gearsim {

int RunProgram(int argc, char** argv, std::string_view gearKey, QColor iconWheel,
               QChar iconInitial) {
  QApplication app(argc, argv);
  app.setWindowIcon(ProgramIcon(iconWheel, iconInitial));
  const auto gear = MakeGear(gearKey);
  if (!gear) {
    std::fprintf(stderr, "%s: gear not available\n", std::string(gearKey).c_str());
    return 1;
  }
  Workspace ws(*gear);
  StartUp(ws);
  TMainForm form(*gear, ws);
  // The dimension dialogs, the dynamic variables and undo.
  WireEditingCommands(form, ws);
  WireDiagramCommands(form, ws);
  // The instruction windows load their files now, before the main window is shown.
  WireHelpCommands(form, *gear);
  // The steam display and its sound (menu item and tool button) have their rule built in.
  form.WireCommand(MainCommand::SetSteam);
  form.show();
  return QApplication::exec();
}

}  // namespace gearsim
