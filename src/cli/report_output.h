// The design report as gearsim writes it, in its three forms (JSON, text, HTML): which design it
// is and when it was made, the aims, every cylinder's events by working cut-off and by
// reverse-arm position (from full reverse to full forward), and in the HTML the plots of cut-off
// and lead against the reverse-arm position and the four diagrams of each cylinder.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/design_output.h"
#include "cli/json_output.h"
#include "design/design_aims.h"
#include "model/workspace.h"

namespace gearsim::cli {

// The four diagrams of one cylinder as PNG bytes (sine, oval, steam, port); an empty function
// when the build has no drawing. A diagram without bytes fails ReportHtml (std::runtime_error).
using DiagramImages = std::function<std::array<std::string, 4>(int cylinder)>;

// A dimension whose value differs from the gear's nominal one.
struct DimensionChange {
  int id = 0;
  std::string field;
  float nominal = 0, value = 0;
};

// Which design a report is of, and when and by what it was made.
struct ReportHeading {
  std::string gear;  // the gear's key
  std::string name;  // the data set's name ("Nominal", or the data file's)
  std::string file;  // the data file given, or empty
  std::vector<DimensionChange> changed;
  std::string date;     // UTC, "2026-12-31 23:59 UTC"
  std::string version;  // the program's
  float revArmCentre = 0;
  int forwardSense = 1;                     // +1: the forward side lies above mid gear
  std::array<float, 3> diagramPositions{};  // the reverse-arm positions the diagrams show
};

// The heading of a report of the workspace's design, dated now.
ReportHeading MakeReportHeading(const Workspace& ws, std::string file);

// The report's tolerance study of the design as made, when it has one.
struct ReportTolerance {
  ToleranceOutcome outcome;
  ToleranceSetting setting;
};

// `tolerance` null: the report has no tolerance section (JSON: "tolerance" null).
Json ReportJson(const DesignReport& rep, const ReportHeading& h, const ReportTolerance* tolerance);
std::string ReportText(const DesignReport& rep, const ReportHeading& h,
                       const ReportTolerance* tolerance);
std::string ReportHtml(const DesignReport& rep, const ReportHeading& h, const DiagramImages& images,
                       const ReportTolerance* tolerance);

// The side of the reverse range a row lies on: "reverse", "mid" or "forward".
const char* SideOf(const ExactEventRow& r);

// The events table of one cylinder at working cut-offs, as text: direction, cut-off sought,
// reverse-arm offset, then each end's lead and events (percent of stroke, crank degrees), then
// front less rear cut-off. Shared with the comparison of two designs.
std::vector<std::vector<std::string>> CutoffTable(std::span<const CutoffRow> rows, int cylinder);

}  // namespace gearsim::cli
