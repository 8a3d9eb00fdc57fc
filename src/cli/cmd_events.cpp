// gearsim events: the exact valve events of one cylinder or all three, one row per reverse-arm
// position, as JSON or CSV.
#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/events_output.h"
#include "cli/gear_setup.h"
#include "cli/json_output.h"
#include "cli/number_options.h"
#include "diagrams/exact_events.h"
#include "diagrams/valve_event_table.h"

namespace gearsim::cli {

namespace {

// Upper bound on the rows of one table.
constexpr std::size_t kMaxRows = 1000;

}  // namespace

void AddEventsCommand(CLI::App& app) {
  struct Options {
    GearOptions gear;
    std::string cylinder = "R";
    std::optional<std::vector<float>> offsets;
    std::string format = "json";
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "events", "Print lead, lap, exhaust clearance and the port events per reverse-arm position");
  AddGearOptions(*cmd, opts->gear);
  cmd->add_option("--cylinder", opts->cylinder, "cylinder R, C, L or all (default R)")
      ->check(CLI::IsMember({"R", "C", "L", "all"}));
  AddParsedOption(
      *cmd, "--revarm-offsets", opts->offsets,
      [](std::string_view text, std::string_view option) {
        return ParseNumberList(text, option, kMaxRows);
      },
      "comma-separated distances from mid gear, at most 1000 (default: mid gear to the maximum "
      "on each side in 18 steps)")
      ->type_name("LIST");
  cmd->add_option("--format", opts->format, "json or csv (default json)")
      ->check(CLI::IsMember({"json", "csv"}));
  cmd->callback([opts] {
    const StartedGear g = StartGear(opts->gear);
    const std::optional<int> cylinder =
        opts->cylinder == "all" ? std::nullopt : std::optional<int>(CylinderOf(opts->cylinder[0]));
    if (cylinder) g.ws->run.SelectedCylinder = opts->cylinder.front();
    const std::vector<float> offsets = opts->offsets ? *opts->offsets : DefaultRevArmOffsets(*g.ws);
    const std::vector<ExactEventRow> rows = ComputeExactEventTable(*g.ws, offsets);

    if (opts->format == "csv") {
      WriteEventsCsv(std::cout, rows, cylinder);
      return;
    }
    Json out = {{"gear", g.Name()},
                {"cylinder", opts->cylinder},
                {"revArmCentre", g.ws->run.RevArmCentre},
                {"rows", Json::array()}};
    for (const ExactEventRow& r : rows) out["rows"].push_back(RowJson(r, cylinder));
    std::cout << DumpJson(out) << '\n';
  });
}

}  // namespace gearsim::cli
