// gearsim paths.
#include "cli/paths_output.h"

#include <string_view>

#include "cli/gear_setup.h"
#include "cli/json_output.h"
#include "model/pivot_paths.h"
#include "model/text_format.h"

namespace gearsim::cli {

namespace {

// A pivot's name for a column header; spare pivots have none and are named by number.
std::string NameOf(const GearModel& gear, int pivot) {
  const std::string_view name = gear.PivotName(pivot);
  return name.empty() ? "Pivot" + std::to_string(pivot) : std::string(name);
}

// Makes its table from the workspace, the slots and the step, not from the swept rows, so the
// reverse arm must already be set in `ws`.
std::string Text(const Workspace& ws, const PathsRequest& request) {
  // The six slots of the table: the pivots asked for, then pivot 0 as in a slot never assigned.
  std::vector<int> slots(kTextPivots, 0);
  // Stays within the six slots because PivotPaths refuses a longer list in the text form. Pivots 5
  // and 9 give 5, 9, 0, 0, 0, 0.
  for (std::size_t k = 0; k < request.pivots.size(); ++k) slots[k] = request.pivots[k];
  const std::vector<std::string> lines = PivotDataTableLines(ws, slots, request.step, "", "");
  std::string out;
  for (std::size_t i = 1; i < lines.size(); ++i) {  // the first line carries the date
    out += lines[i];
    out += '\n';
  }
  return out;
}

std::string Csv(const Workspace& ws, const PathsRequest& request,
                const std::vector<PivotPathRow>& rows) {
  std::string out = "angle";
  for (int p : request.pivots) {
    const std::string name = NameOf(*ws.gear, p);
    // V comes before H here, and the cells below must keep that order; the JSON form has its pairs
    // the other way round, H first.
    out += ',' + name + "_V," + name + "_H";
  }
  out += ",error\n";
  for (const PivotPathRow& row : rows) {
    out += Shortest(row.angle);
    // An error row still writes two empty cells per pivot so that its columns stay under the
    // header: two pivots at angle 30 give 30,,,,,1.
    for (std::size_t k = 0; k < row.H.size(); ++k)
      out += row.error ? std::string(",,") : ',' + Shortest(row.V[k]) + ',' + Shortest(row.H[k]);
    out += row.error ? ",1\n" : ",0\n";
  }
  return out;
}

std::string JsonText(const Workspace& ws, const PathsRequest& request,
                     const std::vector<PivotPathRow>& rows) {
  Json pivots = Json::array();
  for (int p : request.pivots) pivots.push_back({{"index", p}, {"name", NameOf(*ws.gear, p)}});
  // Started as an array so that an empty list would print as [] and not as null.
  Json table = Json::array();
  for (const PivotPathRow& row : rows) {
    Json positions = Json::array();
    // One entry per pivot even in an error row, so that positions[k] belongs to pivots[k]
    // throughout.
    for (std::size_t k = 0; k < row.H.size(); ++k)
      positions.push_back(row.error ? Json(nullptr) : Json::array({row.H[k], row.V[k]}));
    table.push_back(
        {{"angle", row.angle}, {"errorFlag", row.error}, {"positions", std::move(positions)}});
  }
  const Json out{{"gear", std::string(ws.gear->Key())}, {"revArmCentre", ws.run.RevArmCentre},
                 {"revArmPos", ws.run.RevArmPos},       {"step", request.step},
                 {"pivots", std::move(pivots)},         {"rows", std::move(table)}};
  return DumpJson(out) + '\n';
}

}  // namespace

PathsResult PivotPaths(const PathsRequest& request) {
  if (request.pivots.empty()) throw UsageError("--pivots: no pivots given");
  if (request.pivots.size() > kMaxPathPivots) throw UsageError("--pivots: at most 80 pivots");
  // Also keeps the copy into the six slots of Text within bounds.
  if (request.format == PathsFormat::Text && request.pivots.size() > kTextPivots)
    throw UsageError("--pivots: the text table holds six pivots; use --format csv or json");
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too.
  if (!(request.step >= kMinPathStep && request.step <= kMaxPathStep))
    throw UsageError("--step: must lie from 0.01 to 360");
  StartedGear g = StartGear(request.gear, request.sets, request.file);
  Workspace& ws = *g.ws;
  // The pivot count belongs to the gear, so this check has to wait until the gear is started.
  for (int p : request.pivots)
    if (p < 0 || p >= ws.pivots.count)
      throw UsageError("--pivots: gear " + g.Name() + " has no pivot " + std::to_string(p));
  if (request.revArm) ws.run.RevArmPos = *request.revArm;
  // Comes after the absolute position and so wins when both are given; the offset counts from the
  // started gear's own RevArmCentre.
  if (request.revArmOffset) ws.run.RevArmPos = ws.run.RevArmCentre + *request.revArmOffset;
  ws.run.SelectedStep = request.step;

  // Swept for the text form as well, which prints none of these rows but needs their error count.
  const std::vector<PivotPathRow> rows = SweepPivotPaths(ws, request.pivots, request.step);
  PathsResult result;
  for (const PivotPathRow& row : rows) result.errorRows += row.error ? 1 : 0;
  switch (request.format) {
    case PathsFormat::Text: result.output = Text(ws, request); break;
    case PathsFormat::Csv: result.output = Csv(ws, request, rows); break;
    case PathsFormat::JsonDocument: result.output = JsonText(ws, request, rows); break;
  }
  return result;
}

}  // namespace gearsim::cli
