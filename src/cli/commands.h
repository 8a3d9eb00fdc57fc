// The subcommands of gearsim. Each is defined in its own cmd_<name>.cpp, which registers its
// options and its action on the application; gearsim_app.cpp calls every Add...Command.
#pragma once

namespace CLI {
class App;
}

namespace gearsim::cli {

void AddSolveCommand(CLI::App& app);
void AddEventsCommand(CLI::App& app);
// report, sensitivity, optimise and compare (cmd_design.cpp).
void AddDesignCommands(CLI::App& app);
void AddPathsCommand(CLI::App& app);
// convert and save (cmd_data_file.cpp).
void AddConvertCommand(CLI::App& app);
void AddSaveCommand(CLI::App& app);
// Built only with the Qt programs (gui_cmd_diagram.cpp).
void AddAnimateCommand(CLI::App& app);
void AddDiagramCommand(CLI::App& app);
// Built only with the Qt programs (GEARSIM_WITH_GUI).
void AddFrameCommand(CLI::App& app);

}  // namespace gearsim::cli
