// The one main() body both programs share.
#include "app/program.h"

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "gears/gear_catalog.h"
#include "io/data_files.h"
#include "model/workspace.h"
#include "render/error_indicator.h"
#include "render/steam.h"
#include "ui/diagrams/diagram_commands.h"
#include "ui/diagrams/valve_events_window.h"
#include "ui/dialogs/data_file_commands.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/help/help_windows.h"
#include "ui/main/command_pictures.h"
#include "ui/main/main_form.h"
#include "ui/main/picture_menu.h"
#include "ui/overlays/overlay_commands.h"

namespace gearsim {

namespace {

// An installation without its wave files still runs, silently: say so once at start, with the
// places looked in.
void ReportMissingDataFiles(std::string_view program) {
  for (const char* name : {kExhaustSound, kErrorSound}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(FindDataFile(name), ec)) continue;
    std::string places = "the working directory";
    for (const std::filesystem::path& folder : InstalledDataFolders())
      places += ", " + folder.string();
    std::fprintf(stderr, "%.*s: data file %s not found (looked in %s)\n",
                 static_cast<int>(program.size()), program.data(), name, places.c_str());
  }
}

}  // namespace

TDataFiles* WireProgram(TMainForm& form, Workspace& ws, const GearModel& gear) {
  // The dimension dialogs, the dynamic variables and undo.
  WireEditingCommands(form, ws);
  WireDiagramCommands(form, ws);
  WireValveEventsCommand(form, ws);
  // The instruction windows load their files now, before the main window is shown.
  WireHelpCommands(form, gear);
  // Reference points, lines and circles, pivot data and the mouse handler.
  WireOverlayCommands(form, ws);
  WirePictureCommands(form, ws);
  // The steam display and its sound (menu item and tool button) have their rule built in.
  form.WireCommand(MainCommand::SetSteam);
  return WireDataFileCommands(form, ws);
}

int RunProgram(int argc, char** argv, const ProgramLook& look) {
  QApplication app(argc, argv);
  // The menu entry and the icon files carry the executable's name.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(look.name.data(), look.name.size()));
  app.setWindowIcon(ProgramIcon(QColor(look.iconWheel), QChar(look.iconInitial)));
  ReportMissingDataFiles(look.name);
  // One optional argument: a data file to open at start (a file manager passes it).
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 2) {
    std::fprintf(stderr, "usage: %.*s [DATAFILE]\n", static_cast<int>(look.name.size()),
                 look.name.data());
    return 2;
  }
  const auto gear = MakeGear(look.gearKey);
  if (!gear) {
    std::fprintf(stderr, "%s: gear not available\n", std::string(look.gearKey).c_str());
    return 1;
  }
  Workspace ws(*gear);
  StartUp(ws);
  TMainForm form(ws);
  TDataFiles* dataFiles = WireProgram(form, ws, *gear);
  form.show();
  // Opened as "&OpenDimensions" opens it; a file that cannot be opened shows the same message
  // and the program goes on with the nominal gear.
  if (arguments.size() == 2) dataFiles->OpenFile(arguments.at(1));
  return QApplication::exec();
}

}  // namespace gearsim
