// gearsim events: the valve events a designer reads off the diagrams, one row per reverse-arm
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
#include "cli/json_output.h"
#include "cli/number_options.h"
#include "diagrams/valve_event_table.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"

namespace gearsim::cli {

namespace {

// Upper bound on the rows of one table: each row is 1442 solves.
constexpr std::size_t kMaxRows = 1000;

Json Optional(const std::optional<double>& v) {
  return v ? Json(static_cast<float>(*v)) : Json(nullptr);
}

Json EndJson(const EndEvents& e) {
  return {{"lead", e.lead},
          {"lap", e.lap},
          {"exhaustClearance", e.exhaustClearance},
          {"admission", Optional(e.admission)},
          {"cutoff", Optional(e.cutoff)},
          {"release", Optional(e.release)},
          {"compression", Optional(e.compression)}};
}

std::string CsvNumber(const std::optional<double>& v) {
  if (!v) return "";
  std::ostringstream s;
  s << *v;
  return s.str();
}

}  // namespace

void AddEventsCommand(CLI::App& app) {
  struct Options {
    std::string gear;
    std::string cylinder = "R";
    std::optional<std::vector<float>> offsets;
    std::string format = "json";
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "events", "Print lead, lap, exhaust clearance and the port events per reverse-arm position");
  cmd->add_option("--gear", opts->gear, "corvane or halvorn")->required();
  cmd->add_option("--cylinder", opts->cylinder, "selected cylinder R, C or L (default R)")
      ->check(CLI::IsMember({"R", "C", "L"}));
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
    const std::unique_ptr<GearModel> gear = MakeGear(opts->gear);
    if (!gear) throw UsageError("--gear: unknown gear '" + opts->gear + "'");
    auto ws = std::make_unique<Workspace>(*gear);
    StartUp(*ws);
    ws->run.SelectedCylinder = opts->cylinder.front();
    SolveAndMap(*ws);
    const std::vector<float> offsets = opts->offsets ? *opts->offsets : DefaultRevArmOffsets(*ws);
    std::vector<ValveEventRow> rows;
    for (float d : offsets) rows.push_back(ComputeValveEventRow(*ws, d, OffsetRunsForward(*ws, d)));

    if (opts->format == "csv") {
      std::cout << "revArmOffset,revArmPos";
      for (const char* end : {"front", "rear"})
        for (const char* f :
             {"lead", "lap", "exhaustClearance", "admission", "cutoff", "release", "compression"})
          std::cout << ',' << end << '_' << f;
      std::cout << '\n';
      for (const ValveEventRow& r : rows) {
        std::cout << r.revArmOffset << ',' << r.revArmPos;
        for (const EndEvents* e : {&r.front, &r.rear})
          std::cout << ',' << e->lead << ',' << e->lap << ',' << e->exhaustClearance << ','
                    << CsvNumber(e->admission) << ',' << CsvNumber(e->cutoff) << ','
                    << CsvNumber(e->release) << ',' << CsvNumber(e->compression);
        std::cout << '\n';
      }
      return;
    }
    Json out = {{"gear", opts->gear},
                {"cylinder", opts->cylinder},
                {"revArmCentre", ws->run.RevArmCentre},
                {"rows", Json::array()}};
    for (const ValveEventRow& r : rows)
      out["rows"].push_back({{"revArmOffset", r.revArmOffset},
                             {"revArmPos", r.revArmPos},
                             {"front", EndJson(r.front)},
                             {"rear", EndJson(r.rear)}});
    std::cout << DumpJson(out) << '\n';
  });
}

}  // namespace gearsim::cli
