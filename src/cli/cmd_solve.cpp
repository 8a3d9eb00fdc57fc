// gearsim solve: options and action.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/solve.h"

namespace gearsim::cli {

void AddSolveCommand(CLI::App& app) {
  struct Options {
    SolveRequest request;
    std::vector<std::string> sets;
    std::string angles;
    std::string cylinder = "R";
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "solve", "Solve the gear at the given driver angles and print the results as JSON");
  cmd->add_option("--gear", opts->request.gear, "corvane or halvorn")->required();
  cmd->add_option("--set", opts->sets, "ID=VALUE: set a dimension by its VariableId (repeatable)")
      ->take_all()
      ->expected(1);
  cmd->add_option("--angles", opts->angles, "comma-separated angles or FROM:TO:STEP (default 0)");
  CLI::Option* offset = cmd->add_option("--revarm-offset", opts->request.revArmOffset,
                                        "reverse-arm position as a distance from mid gear");
  CLI::Option* absolute =
      cmd->add_option("--revarm", opts->request.revArm, "reverse-arm position (model units)");
  offset->excludes(absolute);
  cmd->add_option("--cylinder", opts->cylinder, "selected cylinder R, C or L (default R)")
      ->check(CLI::IsMember({"R", "C", "L"}));
  cmd->callback([opts] {
    SolveRequest request = opts->request;
    for (const std::string& s : opts->sets) request.sets.push_back(ParseSetting(s));
    if (!opts->angles.empty()) request.angles = ParseAngleList(opts->angles);
    request.cylinder = opts->cylinder.front();
    std::cout << DumpJson(Solve(request)) << '\n';
  });
}

}  // namespace gearsim::cli
