// gearsim solve: options and action.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/gear_setup.h"
#include "cli/number_options.h"
#include "cli/solve.h"

namespace gearsim::cli {

// Registers the solve subcommand: options are parsed into a shared block, and the callback
// completes a copy of the request from the gear options and streams the JSON to standard output.
// The two reverse-arm options exclude each other, so a request carries at most one of them from
// the command line.
void AddSolveCommand(CLI::App& app) {
  struct Options {
    SolveRequest request;
    GearOptions gear;
    std::string cylinder = "R";
  };
  // The options write into this block after the function has returned, so the callback's shared
  // pointer has to own it.
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "solve", "Solve the gear at the given driver angles and print the results as JSON");
  AddGearOptions(*cmd, opts->gear);
  AddParsedOption(
      *cmd, "--angles", opts->request.angles,
      [](std::string_view text, std::string_view option) { return ParseAngleList(text, option); },
      "comma-separated angles or FROM:TO:STEP (default 0)")
      ->type_name("LIST");
  CLI::Option* offset = AddNumberOption(*cmd, "--revarm-offset", opts->request.revArmOffset,
                                        "reverse-arm position as a distance from mid gear");
  CLI::Option* absolute =
      AddNumberOption(*cmd, "--revarm", opts->request.revArm, "reverse-arm position (model units)");
  offset->excludes(absolute);
  cmd->add_flag("--exact", opts->request.exact,
                "polish every closure the searches find until its rod holds to the float "
                "resolution (the design aids' solve)");
  cmd->add_option("--cylinder", opts->cylinder, "selected cylinder R, C or L (default R)")
      ->check(CLI::IsMember({"R", "C", "L"}));
  cmd->callback([opts] {
    SolveRequest request = opts->request;
    request.gear = opts->gear.gear;
    request.file = opts->gear.file;
    request.sets = ParseSettings(opts->gear.sets);
    // front() needs a non-empty string: the default is one letter, and IsMember lets only R, C or
    // L replace it.
    request.cylinder = opts->cylinder.front();
    WriteSolve(request, std::cout);
    std::cout << '\n';
  });
}

}  // namespace gearsim::cli
