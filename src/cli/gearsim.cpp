// gearsim: the command-line companion of the two programs. It drives the same gear models
// without a window; each subcommand lives in its own cmd_<name>.cpp.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"

namespace {

// Messages go out on one line whatever CLI11 or a command put into them.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

constexpr int kUsageStatus = 2;

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Solve, tabulate and draw three-cylinder valve gears without a window", "gearsim"};
  app.require_subcommand(1);
  gearsim::cli::AddSolveCommand(app);
  gearsim::cli::AddEventsCommand(app);
#ifdef GEARSIM_WITH_GUI
  gearsim::cli::AddDiagramCommand(app);
#endif
#ifdef GEARSIM_WITH_GUI
  gearsim::cli::AddFrameCommand(app);
#endif
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help
    std::cerr << "gearsim: " << OneLine(e.what()) << '\n';
    return kUsageStatus;
  } catch (const gearsim::cli::UsageError& e) {
    std::cerr << "gearsim: " << OneLine(e.what()) << '\n';
    return kUsageStatus;
  } catch (const std::exception& e) {
    std::cerr << "gearsim: " << OneLine(e.what()) << '\n';
    return 1;
  }
  return 0;
}
