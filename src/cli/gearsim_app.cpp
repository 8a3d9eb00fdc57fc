// gearsim's application: every subcommand registered, the arguments parsed, the command run and
// its output checked. Each subcommand lives in its own cmd_<name>.cpp.
#include "cli/gearsim_app.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "gearsim_version.h"

namespace gearsim::cli {

namespace {

// Messages go out on one line whatever CLI11 or a command put into them.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int Report(const std::exception& e, int status) {
  std::cerr << "gearsim: " << OneLine(e.what()) << '\n';
  return status;
}

}  // namespace

int RunGearsim(int argc, const char* const* argv) {
  CLI::App app{"Solve, tabulate and draw three-cylinder valve gears without a window", "gearsim"};
  app.set_version_flag("--version", "gearsim " GEARSIM_VERSION);
  app.require_subcommand(1);
  AddSolveCommand(app);
  AddEventsCommand(app);
  AddDesignCommands(app);
  AddPathsCommand(app);
  AddConvertCommand(app);
  AddSaveCommand(app);
#ifdef GEARSIM_WITH_GUI
  AddAnimateCommand(app);
  AddDiagramCommand(app);
  AddFrameCommand(app);
#endif
  int status = kDoneStatus;
  try {
    // The first word that is no option names the command; one that names none is refused by its
    // name (CLI11 would only say that a command is missing).
    if (argc > 1 && argv[1][0] != '-') {
      const std::string word = argv[1];
      const auto named =
          app.get_subcommands([&word](const CLI::App* c) { return c->check_name(word); });
      if (named.empty())
        throw UsageError("unknown command '" + Echo(word) + "'; see gearsim --help");
    }
    try {
      app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
      if (e.get_exit_code() != 0) throw;
      status = app.exit(e);  // --help, --version, printed on standard output
    }
    FlushStandardOutput();
  } catch (const CLI::ParseError& e) {
    return Report(e, kUsageStatus);
  } catch (const UsageError& e) {
    return Report(e, kUsageStatus);
  } catch (const std::exception& e) {
    return Report(e, kFailedStatus);
  }
  return status;
}

}  // namespace gearsim::cli
