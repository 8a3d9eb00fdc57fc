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
#include "design/design_aims.h"
#include "diagrams/exact_events.h"
#include "diagrams/valve_event_table.h"

namespace gearsim::cli {

namespace {

// Upper bounds on the rows of one table.
constexpr std::size_t kMaxRows = 1000;
constexpr std::size_t kMaxCutoffs = 100;

}  // namespace

// One command with two kinds of table: rows at reverse-arm offsets, or with --by-cutoff rows at
// working cut-offs. The parser keeps their options apart, so the callback need not check for a mix
// of them.
void AddEventsCommand(CLI::App& app) {
  struct Options {
    GearOptions gear;
    std::string cylinder = "R";
    std::optional<std::vector<float>> offsets;
    bool byCutoff = false;
    std::optional<std::vector<float>> cutoffs;
    std::string format = "json";
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "events",
      "Print lead, lap, exhaust clearance and the port events per reverse-arm position, or by "
      "working cut-off (the exact events of the polished solve)");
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
  // The option is kept in a variable because --cutoffs is tied to it with needs, and its own
  // exclusion is added below.
  CLI::Option* byCutoff = cmd->add_flag(
      "--by-cutoff", opts->byCutoff,
      "rows at working cut-offs instead: the reverse-arm position at which the engine's mean "
      "cut-off is each one, forward then reverse, each direction ending at full gear; a cut-off "
      "the gear does not reach is listed as not reached (and left out of the CSV)");
  AddParsedOption(
      *cmd, "--cutoffs", opts->cutoffs,
      [](std::string_view text, std::string_view option) {
        // ParseNumberList checks only that the items are numbers; the range is checked here, while
        // the option is parsed and before any gear is started. Both ends are left out, so 0 and
        // 100 are refused.
        std::vector<float> list = ParseNumberList(text, option, kMaxCutoffs);
        for (float c : list)
          if (!(c > 0 && c < 100))
            throw UsageError(std::string(option) +
                             ": a cut-off is a percentage of the stroke "
                             "above 0 and below 100, not " +
                             Echo(FixedFigure(c, 4)));
        return list;
      },
      "with --by-cutoff: comma-separated cut-offs in percent of stroke (default 10,15,20,25,30,"
      "40,50,60,70)")
      ->type_name("LIST")
      ->needs(byCutoff);
  // CLI11 looks the name up at once and throws if it is unknown, so this must stay after
  // --revarm-offsets has been added.
  byCutoff->excludes("--revarm-offsets");
  cmd->add_option("--format", opts->format, "json or csv (default json)")
      ->check(CLI::IsMember({"json", "csv"}));
  cmd->callback([opts] {
    const StartedGear g = StartGear(opts->gear);
    // No value stands for all three cylinders. Otherwise the check on --cylinder has left just R,
    // C or L, so the first character is the whole name.
    const std::optional<int> cylinder =
        opts->cylinder == "all" ? std::nullopt : std::optional<int>(CylinderOf(opts->cylinder[0]));
    // Set before any events are computed. With "all" the workspace keeps the selection it started
    // with.
    if (cylinder) g.ws->run.SelectedCylinder = opts->cylinder.front();
    // The document's head, saying which events these are, and its empty list of rows.
    const auto head = [&](const char* list) {
      // Every inner pair begins with a string, so the braces build an object and not an array. The
      // key `list` has to be the same one the caller then appends its rows to.
      return Json{{"gear", g.Name()},
                  {"cylinder", opts->cylinder},
                  {"events", kExactEventsNote},
                  {"revArmCentre", g.ws->run.RevArmCentre},
                  {list, Json::array()}};
    };
    if (opts->byCutoff) {
      // The built-in cut-offs are replaced as a whole by --cutoffs, not added to; its floats widen
      // to double without loss.
      std::vector<double> cutoffs(kWorkingCutoffs.begin(), kWorkingCutoffs.end());
      if (opts->cutoffs) cutoffs.assign(opts->cutoffs->begin(), opts->cutoffs->end());
      const std::vector<CutoffRow> rows = ComputeEventsByCutoff(*g.ws, cutoffs);
      if (opts->format == "csv") {
        std::vector<ExactEventRow> reached;
        CsvLabels labels{"cutoff,direction", {}};
        // Rows and labels grow together, one label for each row kept, so a cut-off that was not
        // reached must be skipped before either is added to. Each label holds two fields, to match
        // the "cutoff,direction" header, with "full" in place of the figure on a full-gear row.
        for (const CutoffRow& r : rows) {
          if (!r.row) continue;
          reached.push_back(*r.row);
          labels.values.push_back((r.fullGear ? std::string("full") : FixedFigure(r.cutoff, 2)) +
                                  "," + DirectionName(r.forward));
        }
        WriteEventsCsv(std::cout, reached, cylinder, &labels);
        return;
      }
      Json out = head("byCutoff");
      // Unlike the CSV branch this passes on every row, including those without events, so
      // CutoffRowJson has to cope with an empty r.row.
      for (const CutoffRow& r : rows) out["byCutoff"].push_back(CutoffRowJson(r, cylinder));
      std::cout << DumpJson(out) << '\n';
      return;
    }
    // An explicit list is used as given, in its own order; the default depends on the started gear
    // and so can be worked out only here.
    const std::vector<float> offsets = opts->offsets ? *opts->offsets : DefaultRevArmOffsets(*g.ws);
    const std::vector<ExactEventRow> rows = ComputeExactEventTable(*g.ws, offsets);

    if (opts->format == "csv") {
      WriteEventsCsv(std::cout, rows, cylinder);
      return;
    }
    Json out = head("rows");
    for (const ExactEventRow& r : rows) out["rows"].push_back(RowJson(r, cylinder));
    std::cout << DumpJson(out) << '\n';
  });
}

}  // namespace gearsim::cli
