// The design report's three forms.
#include "cli/report_output.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "cli/design_output.h"
#include "cli/document_format.h"
#include "cli/events_output.h"
#include "design/sensitivity.h"
#include "gearsim_version.h"
#include "model/presentation.h"

namespace gearsim::cli {

namespace {

constexpr int kCylinders = 3;
// In the order of the captions and of the four pictures of a cylinder, since ReportHtml picks from
// all three with the same index.
constexpr const char* kDiagramNames[] = {"Sine", "Oval", "Steam", "Port"};
constexpr const char* kToleranceSection =
    "Tolerances of the design as made (gearsim tolerance takes more designs, other tolerances and "
    "worn pins)";
constexpr const char* kLengthUnit = "model units (the dimension set's unit of length)";
constexpr const char* kEventUnits =
    "events in percent of stroke from each end's dead centre, with the crank angle from that "
    "dead centre in brackets (degrees, negative before it); lead in model units";

std::string Fixed(double v, int decimals) { return FixedFigure(v, decimals); }

// "23.34 (55.7)": percent of stroke and crank degrees.
std::string EventCell(const std::optional<ExactEvent>& e) {
  // The dash stands for an event that does not occur. HtmlTable knows the same mark and does not
  // try to read it as a number.
  return e ? Fixed(e->percent, 2) + " (" + Fixed(e->crankAngle, 1) + ")" : "-";
}

// Front minus rear in percent of stroke, so 25.5 at the front and 24 at the rear give 1.5. There
// is no value when the row is in error or either end has no cut-off.
std::optional<double> CutoffDifference(const ExactEventRow& r, int cylinder) {
  const ExactCylinderEvents& c = r.cyl[static_cast<std::size_t>(cylinder)];
  if (r.error || !c.front.cutoff || !c.rear.cutoff) return std::nullopt;
  return c.front.cutoff->percent - c.rear.cutoff->percent;
}

// The order must be that of the cells EndCells makes. TextBlocks finds columns by these names and
// takes the first one as the end of a table's leading columns, so a renamed column must be renamed
// in kTextBlocks too.
const std::vector<std::string> kEndColumns{"F lead", "F adm", "F cut", "F rel",  "F comp", "R lead",
                                           "R adm",  "R cut", "R rel", "R comp", "cut F-R"};

// Each end's lead and events and the cut-off difference of one cylinder at a row.
std::vector<std::string> EndCells(const ExactEventRow* r, int c) {
  std::vector<std::string> cells;
  // A null row is a cut-off that was not reached. It and an error row get a dash for every column,
  // so that each line of a table is as long as its header.
  if (r == nullptr || r->error) return std::vector<std::string>(kEndColumns.size(), "-");
  const ExactCylinderEvents& e = r->cyl[static_cast<std::size_t>(c)];
  // Five cells for the front end, five for the rear and then the difference make the eleven of
  // kEndColumns.
  for (const ExactEndEvents* end : {&e.front, &e.rear}) {
    cells.push_back(Fixed(end->lead, 4));
    for (const auto* ev : {&end->admission, &end->cutoff, &end->release, &end->compression})
      cells.push_back(EventCell(*ev));
  }
  // The difference must stay the last cell, because HtmlTable puts its pass or warn mark on the
  // last column.
  const auto d = CutoffDifference(*r, c);
  cells.push_back(d ? Fixed(*d, 2) : "-");
  return cells;
}

// The rows by reverse-arm position from full reverse through mid gear to full forward.
std::vector<const ExactEventRow*> RangeOrder(const DesignReport& rep, int forwardSense) {
  // The pointers lead into rep.rows, so the report must outlive the list and its rows must not be
  // moved meanwhile.
  std::vector<const ExactEventRow*> rows;
  for (const ExactEventRow& r : rep.rows) rows.push_back(&r);
  // Multiplying by the sense puts full reverse first for either kind of gear: with sense -1 the
  // offsets 2, 0, -2 become -2, 0, 2, so the row at offset 2 leads. Rows at equal offsets keep the
  // report's order.
  std::stable_sort(rows.begin(), rows.end(), [&](const ExactEventRow* a, const ExactEventRow* b) {
    return a->revArmOffset * static_cast<float>(forwardSense) <
           b->revArmOffset * static_cast<float>(forwardSense);
  });
  return rows;
}

// The row of a table whose front/rear cut-off difference is the largest (mid gear left out,
// where no aim asks them equal); -1 for none.
template <class RowOf>
int WorstRow(std::size_t n, RowOf rowOf, int c) {
  // The index counts data rows from 0, without the table's header line. `rowOf` hides whether the
  // rows come from the cut-off list or the position list, and may return null for a row without a
  // solution.
  int worst = -1;
  // Starts below zero so that a table whose differences are all 0 still has a worst row. The
  // comparison is strict, so the first of equals is kept: 1.2, -3.4, 3.4 gives row 1.
  double largest = -1;
  for (std::size_t i = 0; i < n; ++i) {
    const ExactEventRow* r = rowOf(i);
    if (r == nullptr || r->revArmOffset == 0) continue;
    const auto d = CutoffDifference(*r, c);
    if (d && std::fabs(*d) > largest) {
      largest = std::fabs(*d);
      worst = static_cast<int>(i);
    }
  }
  return worst;
}

std::vector<std::vector<std::string>> RangeTable(std::span<const ExactEventRow* const> rows,
                                                 int c) {
  std::vector<std::vector<std::string>> t;
  t.push_back({"side", "offset"});
  t[0].insert(t[0].end(), kEndColumns.begin(), kEndColumns.end());
  for (const ExactEventRow* r : rows) {
    // An error row keeps its side and offset, so the reader sees where the gear failed although
    // its events are dashes.
    std::vector<std::string> line{SideOf(*r),
                                  Fixed(r->revArmOffset, 4) + (r->error ? " (error)" : "")};
    const std::vector<std::string> cells = EndCells(r, c);
    line.insert(line.end(), cells.begin(), cells.end());
    t.push_back(std::move(line));
  }
  return t;
}

// The text form splits an events table into blocks narrow enough for a page, each with the
// table's leading columns (side, cut-off sought, offset): first what the aims compare, then the
// other events of each end. Every column of the table is in one block.
constexpr const char* kWorstColumn = "";
// One block of the text form. Columns are named by their headers and printed in the order given
// here, which need not be the table's; a name the table lacks is passed over.
struct TextBlock {
  const char* title;
  std::vector<std::string> columns;
};
const TextBlock kTextBlocks[] = {
    {"lead and cut-off, front and rear",
     {"F lead", "R lead", "F cut", "R cut", "cut F-R", kWorstColumn}},
    {"front end", {"F adm", "F rel", "F comp"}},
    {"rear end", {"R adm", "R rel", "R comp"}},
};

// A table in its text blocks, a column marking its worst row in the first.
std::string TextBlocks(std::vector<std::vector<std::string>> t, int worst,
                       const std::string& title) {
  // Everything before "F lead" is repeated in each block: three columns for a table by cut-off,
  // two for one by position.
  const std::size_t leading = static_cast<std::size_t>(
      std::find(t[0].begin(), t[0].end(), kEndColumns.front()) - t[0].begin());
  for (std::size_t i = 0; i < t.size(); ++i)
    t[i].push_back(i == 0 ? kWorstColumn : static_cast<int>(i) - 1 == worst ? "<- worst" : "");
  std::string out;
  for (const TextBlock& b : kTextBlocks) {
    std::vector<std::size_t> keep;
    for (std::size_t k = 0; k < leading; ++k) keep.push_back(k);
    for (const std::string& name : b.columns) {
      // The search starts behind the leading columns, which are already kept, and gives a position
      // counted from the start of the line, as `keep` needs.
      const auto at =
          std::find(t[0].begin() + static_cast<std::ptrdiff_t>(leading), t[0].end(), name);
      if (at != t[0].end()) keep.push_back(static_cast<std::size_t>(at - t[0].begin()));
    }
    std::vector<std::vector<std::string>> part;
    for (const std::vector<std::string>& row : t) {
      std::vector<std::string> cells;
      // A line shorter than the header is filled with empty cells instead of being read past its
      // end.
      for (std::size_t k : keep) cells.push_back(k < row.size() ? row[k] : "");
      part.push_back(std::move(cells));
    }
    out += WrappedText(title + ": " + b.title, 2) + TextTable(part);
  }
  return out;
}

// The dimensions that differ from nominal, both values.
std::vector<std::vector<std::string>> ChangeTable(const ReportHeading& h) {
  std::vector<std::vector<std::string>> t{{"id", "dimension", "nominal", "this design"}};
  for (const DimensionChange& d : h.changed)
    t.push_back({std::to_string(d.id), d.field, Fixed(d.nominal, 4), Fixed(d.value, 4)});
  return t;
}

std::string Heading(const ReportHeading& h) {
  std::string out = "Design: " + h.name + (h.file.empty() ? "" : " (file " + h.file + ")") + "\n";
  out += "Made " + h.date + " by gearsim " + h.version + "\n";
  // Says in words which way forward lies, since the sign of an offset means opposite directions on
  // gears of opposite sense.
  out += WrappedText("Mid gear at reverse-arm position " + Fixed(h.revArmCentre, 4) +
                         "; offsets are from mid gear, forward " +
                         (h.forwardSense > 0 ? "above" : "below") + " it (" +
                         (h.forwardSense > 0 ? "positive" : "negative") + " offsets)",
                     2);
  out += WrappedText("Lengths in " + std::string(kLengthUnit) + "; " + kExactEventsNote, 2);
  if (h.changed.empty())
    out += "Every dimension at its nominal value\n";
  else
    out += "Dimensions that differ from nominal:\n" + TextTable(ChangeTable(h));
  return out;
}

// Each figure brings its own leading space, so callers end their label with the colon; an empty
// list adds nothing.
std::string Figures(std::span<const double> values, int decimals) {
  std::string out;
  for (double v : values) {
    // Piece by piece: g++ 12 at -O2 warns falsely (-Wrestrict) on " " + a temporary.
    out += ' ';
    out += Fixed(v, decimals);
  }
  return out;
}

// The diagrams' captions: what each shows and how it is sampled, which is not how the tables
// are: the diagrams solve the gear at fixed driver steps as their windows do.
std::array<std::string, 4> DiagramCaptions(const ReportHeading& h) {
  // The positions are joined once and shared by the first three captions. The port diagram's
  // caption names its own range of positions instead.
  std::string at;
  for (float p : h.diagramPositions) at += (at.empty() ? "" : ", ") + Fixed(p, 4);
  const std::string positions = " at the reverse-arm positions " + at +
                                " (absolute positions, mid gear at " + Fixed(h.revArmCentre, 4) +
                                ")";
  // The order must match kDiagramNames and the pictures.
  return {
      "Sine diagram: valve travel against crank angle" + positions +
          ", solved every 8 driver degrees",
      "Oval diagram: valve travel against piston travel over one revolution turned backwards" +
          positions + ", solved every 8 driver degrees",
      "Steam diagram: simulated pressure against piston travel" + positions +
          ", solved every 4 driver degrees, each position turned the way the steam window turns "
          "it (backwards at mid gear); its cut-offs are read between 4-degree samples of the "
          "pressure model and so differ from the exact events in the tables",
      "Port diagram: the eight port events against the reverse-arm offset, forward and reverse "
      "graphs, 19 positions from mid gear to the maximum each way, solved every 4 driver "
      "degrees"};
}

// A line plot: the series' points joined (a gap where a value is missing), axes with five
// divisions, a legend.
struct Series {
  // The name is the legend's text; the colour is used for both the curve and its legend line.
  std::string name, colour;
  std::vector<std::pair<double, double>> points;  // y NaN: no value
};

// Works in one pass from data to drawing: the bounds of the points fix the scales, then grid,
// frame, axis titles, curves and legend are written in that order, as SVG paints later elements
// over earlier ones. `decimals` is the least number of decimals on the y labels.
std::string SvgPlot(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                    std::span<const Series> series, int decimals) {
  // The margins leave a plot area 376 wide and 208 high; the wide right margin holds the legend.
  constexpr double kW = 560, kH = 280, kLeft = 64, kRight = 120, kTop = 28, kBottom = 44;
  // Starting from the opposite infinities lets the first finite point set all four bounds.
  double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  for (const Series& s : series)
    for (const auto& [x, y] : s.points) {
      // A point without a value must not stretch either axis, so its x is left out as well.
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  // Points that share one x, or one y in the next line, would give a range of zero and a division
  // by zero in the scales. A lead of 0.25 throughout gets an axis from -0.75 to 1.25 before
  // padding.
  if (!(x1 > x0)) x0 -= 1, x1 += 1;
  if (!(y1 > y0)) y0 -= 1, y1 += 1;
  // Only the y axis is padded, which keeps the highest and lowest points off the frame: 10 to 30
  // becomes 9 to 31. The curves still run the full width.
  const double pad = 0.05 * (y1 - y0);
  y0 -= pad;
  y1 += pad;
  // Maps x0 to 64 and x1 to 440, the left and right edges of the frame.
  const auto px = [&](double x) { return kLeft + (x - x0) / (x1 - x0) * (kW - kLeft - kRight); };
  // Turned over because SVG's y grows downwards: y1 lands on 28 at the top and y0 on 236 at the
  // bottom.
  const auto py = [&](double y) { return kTop + (y1 - y) / (y1 - y0) * (kH - kTop - kBottom); };
  const auto num = [](double v) { return Fixed(v, 1); };
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kW) +
                    "\" height=\"" + num(kH) + "\" role=\"img\" aria-label=\"" + Escape(title) +
                    "\" font-family=\"sans-serif\" font-size=\"11\">\n";
  out += "<text x=\"" + num(kLeft) + "\" y=\"16\" font-weight=\"bold\" font-size=\"12\">" +
         Escape(title) + "</text>\n";
  // Grid lines and labels at round figures: 1, 2 or 5 times a power of ten, about five a side.
  const auto roundStep = [](double range) {
    // A fifth of the range is split into a power of ten and a factor from 1 to 10, and the factor
    // is rounded to 1, 2, 5 or 10. A range of 22 gives 4.4, hence a step of 5; a range of 0.3
    // gives 0.06, hence 0.05.
    const double raw = range / 5, power = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / power;
    return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * power;
  };
  const auto digits = [](double step) {
    // Decimals needed to tell neighbouring labels apart: a step of 0.05 needs 2, a step of 5 or 20
    // none. The small addend keeps a step such as 0.1 from gaining a decimal when its logarithm
    // falls a hair below the whole number.
    return std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 6);
  };
  // A bound on the loops only: with the rounding above, a finite range takes at most nine lines.
  constexpr int kMaxTicks = 12;
  const double xStep = roundStep(x1 - x0), yStep = roundStep(y1 - y0);
  for (int i = 0; i < kMaxTicks; ++i) {
    // The first line is the first multiple of the step inside the axis, and later ones are
    // computed from the multiple rather than by repeated adding, so no error builds up. The small
    // tolerance keeps a line that falls exactly on the axis start.
    const double xv = (std::ceil(x0 / xStep - 1e-9) + i) * xStep;
    // The same tolerance at the far end keeps a line that rounding puts just beyond it.
    if (xv > x1 + 1e-9 * xStep) break;
    out += "<line x1=\"" + num(px(xv)) + "\" y1=\"" + num(kTop) + "\" x2=\"" + num(px(xv)) +
           "\" y2=\"" + num(kH - kBottom) + "\" stroke=\"#ddd\"/>\n";
    out += "<text x=\"" + num(px(xv)) + "\" y=\"" + num(kH - kBottom + 14) +
           "\" text-anchor=\"middle\">" + Fixed(xv, digits(xStep)) + "</text>\n";
  }
  for (int i = 0; i < kMaxTicks; ++i) {
    // As for x: an axis from 9 to 31 with a step of 5 gets lines at 10, 15, 20, 25 and 30.
    const double yv = (std::ceil(y0 / yStep - 1e-9) + i) * yStep;
    if (yv > y1 + 1e-9 * yStep) break;
    out += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(py(yv)) + "\" x2=\"" + num(kW - kRight) +
           "\" y2=\"" + num(py(yv)) + "\" stroke=\"#ddd\"/>\n";
    // Right-aligned just left of the frame and lowered by 4 so that the figure sits level with its
    // line. A fine step may raise the decimals above the caller's number but never lowers them.
    out += "<text x=\"" + num(kLeft - 4) + "\" y=\"" + num(py(yv) + 4) + "\" text-anchor=\"end\">" +
           Fixed(yv, std::max(decimals, digits(yStep))) + "</text>\n";
  }
  // Drawn after the grid so that the frame covers the ends of the grid lines.
  out += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" +
         num(kW - kLeft - kRight) + "\" height=\"" + num(kH - kTop - kBottom) +
         "\" fill=\"none\" stroke=\"#666\"/>\n";
  out += "<text x=\"" + num(0.5 * (kLeft + kW - kRight)) + "\" y=\"" + num(kH - 6) +
         "\" text-anchor=\"middle\">" + Escape(xLabel) + "</text>\n";
  // The label is moved to its place first and then turned about that point, so it reads upwards
  // along the axis.
  out += "<text transform=\"translate(14," + num(0.5 * (kTop + kH - kBottom)) +
         ") rotate(-90)\" text-anchor=\"middle\">" + Escape(yLabel) + "</text>\n";
  for (std::size_t k = 0; k < series.size(); ++k) {
    const Series& s = series[k];
    std::string path;
    // False while the next point must start a new stretch of the curve, at the beginning and after
    // each gap.
    bool pen = false;
    for (const auto& [x, y] : s.points) {
      // Only y is tested, so x must be finite. Values 20, none, 22, 23 give a move to the first
      // point, then a move to the third and a line to the fourth; a point alone between gaps
      // leaves no visible line.
      if (!std::isfinite(y)) {
        pen = false;
        continue;
      }
      path += (pen ? " L" : " M") + num(px(x)) + " " + num(py(y));
      pen = true;
    }
    out += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + s.colour +
           "\" stroke-width=\"1.6\"/>\n";
    // Legend entries stand 16 units apart from the top of the frame, the first at 40 and the
    // second at 56, in the order of the series.
    const double ly = kTop + 12 + 16 * static_cast<double>(k);
    out += "<line x1=\"" + num(kW - kRight + 10) + "\" y1=\"" + num(ly - 4) + "\" x2=\"" +
           num(kW - kRight + 30) + "\" y2=\"" + num(ly - 4) + "\" stroke=\"" + s.colour +
           "\" stroke-width=\"2\"/><text x=\"" + num(kW - kRight + 34) + "\" y=\"" + num(ly) +
           "\">" + Escape(s.name) + "</text>\n";
  }
  return out + "</svg>\n";
}

// Cut-off and lead of both ends of one cylinder against the reverse-arm offset, forward to the
// right.
std::string CylinderPlots(std::span<const ExactEventRow* const> rows, int c, int forwardSense) {
  // Index 0 is the front end and 1 the rear in both arrays, matching `ends` below. The shared
  // colours let the two plots be read side by side.
  Series cut[2] = {{"front", "#0a7", {}}, {"rear", "#c22", {}}};
  Series lead[2] = {{"front", "#0a7", {}}, {"rear", "#c22", {}}};
  for (const ExactEventRow* r : rows) {
    // The sign change puts forward on the right for both senses. The x label tells which sign of
    // the real offset that is.
    const double x = r->revArmOffset * static_cast<float>(forwardSense);
    const ExactCylinderEvents& e = r->cyl[static_cast<std::size_t>(c)];
    const ExactEndEvents* ends[] = {&e.front, &e.rear};
    for (int end = 0; end < 2; ++end) {
      const ExactEndEvents& v = *ends[end];
      // A missing cut-off becomes NaN and leaves a gap in that curve alone, while an error row
      // breaks the curves of both plots. The lead has a value in every row that is not in error.
      cut[end].points.push_back({x, !r->error && v.cutoff ? v.cutoff->percent : NAN});
      lead[end].points.push_back({x, r->error ? NAN : static_cast<double>(v.lead)});
    }
  }
  const std::string xLabel = "reverse-arm offset, forward to the right (" +
                             std::string(forwardSense > 0 ? "+" : "-") + " is forward)";
  // The y labels have no fewer than 0 decimals for the cut-off in percent and 4 for the lead, as
  // lead is printed in the tables.
  return "<div class=\"plots\">\n" +
         SvgPlot(std::string("Cut-off, cylinder ") + kCylinderKeys[c], xLabel, "% of stroke", cut,
                 0) +
         SvgPlot(std::string("Lead, cylinder ") + kCylinderKeys[c], xLabel, "model units", lead,
                 4) +
         "</div>\n";
}

// A table with its worst row and error rows marked; with a finite cutLimit its last column, the
// front/rear cut-off difference, marked pass or warn.
std::string HtmlTable(const std::vector<std::vector<std::string>>& t, const std::string& caption,
                      int worst, const std::vector<bool>& error, double cutLimit) {
  std::string out = "<table>\n<caption>" + Escape(caption) + "</caption>\n";
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool header = i == 0;
    // Wraps to a huge value on the header line, so it may be used only after the header has been
    // ruled out.
    const std::size_t row = i - 1;
    std::string cls;
    // An `error` list shorter than the table leaves the remaining rows unmarked, so tables without
    // such rows can pass an empty one.
    if (!header && row < error.size() && error[row]) cls = "error";
    // A row can carry both classes, separated by a space as HTML wants.
    if (!header && static_cast<int>(row) == worst) cls += cls.empty() ? "worst" : " worst";
    out += header ? "<thead><tr>" : cls.empty() ? "<tr>" : "<tr class=\"" + cls + "\">";
    for (std::size_t k = 0; k < t[i].size(); ++k) {
      // The mark is decided by reading the printed cell back, so it follows the rounded figure the
      // reader sees. With a finite limit the last column may therefore hold only numbers or a
      // dash, since std::stod throws on other text. At a limit of 2, a cell of -1.5 passes and one
      // of 2.5 warns.
      const std::string& cell = t[i][k];
      std::string tdClass;
      // The front/rear cut-off difference carries the equal cut-off aim's mark.
      if (std::isfinite(cutLimit) && !header && k + 1 == t[i].size() && cell != "-" &&
          t[i][1] != "0")
        tdClass = std::fabs(std::stod(cell)) <= cutLimit ? " class=\"pass\"" : " class=\"warn\"";
      out +=
          header ? "<th>" + Escape(cell) + "</th>" : "<td" + tdClass + ">" + Escape(cell) + "</td>";
    }
    // The header line closes the head and opens the body, which the return closes; the table
    // therefore needs its header line even when it has no data.
    out += header ? "</tr></thead>\n<tbody>\n" : "</tr>\n";
  }
  return out + "</tbody>\n</table>\n";
}

Json HeadingJson(const ReportHeading& h) {
  // An array from the start, so a design without changes prints [] and not null.
  Json changed = Json::array();
  for (const DimensionChange& d : h.changed)
    changed.push_back(
        {{"id", d.id}, {"field", d.field}, {"nominal", d.nominal}, {"value", d.value}});
  return {{"name", h.name},
          {"file", h.file.empty() ? Json(nullptr) : Json(h.file)},
          {"changedFromNominal", std::move(changed)},
          {"date", h.date},
          {"version", h.version},
          {"forwardSide", h.forwardSense > 0 ? "positive offsets" : "negative offsets"},
          {"lengthUnit", kLengthUnit},
          {"events", kExactEventsNote}};
}

// The tolerance section as JSON: the study, {"refused": why} when it could not be made, null
// when the report has none.
Json ReportToleranceJson(const ReportTolerance* tolerance) {
  // Json's null, which keeps the key in the document so that readers always find it.
  if (tolerance == nullptr) return nullptr;
  const ToleranceOutcome& t = tolerance->outcome;
  return t.result ? ToleranceJson(*t.result, tolerance->setting) : Json{{"refused", t.refused}};
}

}  // namespace

// The zero test comes first because mid gear belongs to neither side, whatever the row's `forward`
// flag holds.
const char* SideOf(const ExactEventRow& r) {
  if (r.revArmOffset == 0) return "mid";
  return r.forward ? "forward" : "reverse";
}

// One line per entry of `rows`, in their order, including cut-offs that were not reached. Callers
// depend on this when they match the lines with WorstRow's index and the list of error rows.
std::vector<std::vector<std::string>> CutoffTable(std::span<const CutoffRow> rows, int c) {
  std::vector<std::vector<std::string>> t;
  // These three leading columns are one more than in RangeTable; TextBlocks counts them itself.
  t.push_back({"side", "cut-off", "offset"});
  t[0].insert(t[0].end(), kEndColumns.begin(), kEndColumns.end());
  for (const CutoffRow& r : rows) {
    std::vector<std::string> line{
        DirectionName(r.forward), r.fullGear ? "full gear" : Fixed(r.cutoff, 0) + " %",
        r.row ? Fixed(r.row->revArmOffset, 4) + (r.row->error ? " (error)" : "") : "not reached"};
    // Passes the address of the row inside the optional, or null for a cut-off not reached, which
    // EndCells turns into dashes.
    const std::vector<std::string> cells = EndCells(r.row ? &*r.row : nullptr, c);
    line.insert(line.end(), cells.begin(), cells.end());
    t.push_back(std::move(line));
  }
  return t;
}

ReportHeading MakeReportHeading(const Workspace& ws, std::string file) {
  ReportHeading h;
  h.gear = std::string(ws.gear->Key());
  h.name = ws.DataSetName;
  h.file = std::move(file);
  for (int id : AllDimensionIds(*ws.gear)) {
    const DimensionInfo* info = LookUpDimension(*ws.gear, id);
    // Compared exactly, so a dimension set to its nominal value is not listed, while the least
    // difference is. An id without dimension information is skipped.
    const float v = GetDimension(ws, id);
    if (info != nullptr && v != info->nominal)
      h.changed.push_back({id, std::string(info->field), info->nominal, v});
  }
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  // Stays an empty string if the time cannot be converted, so the heading then has no date instead
  // of an undefined one.
  char date[32] = "";
  if (gmtime_r(&now, &utc) != nullptr) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", &utc);
  h.date = date;
  h.version = std::string(kProgramVersion);
  h.revArmCentre = ws.run.RevArmCentre;
  // Reduced to exactly 1 or -1, because RangeOrder and CylinderPlots multiply offsets by it. A
  // sense of 0 counts as positive.
  h.forwardSense = ws.gear->ForwardSense() >= 0 ? 1 : -1;
  // Slot 0 of RevArmSet is left out: position i of the diagrams comes from slot i + 1.
  for (std::size_t i = 0; i < h.diagramPositions.size(); ++i)
    h.diagramPositions[i] = ws.run.RevArmSet[i + 1];
  return h;
}

Json ReportJson(const DesignReport& rep, const ReportHeading& h, const ReportTolerance* tolerance) {
  const std::vector<const ExactEventRow*> order = RangeOrder(rep, h.forwardSense);
  Json cylinders = Json::object();
  for (int c = 0; c < kCylinders; ++c) {
    Json rows = Json::array();
    for (const ExactEventRow* r : order) {
      // Keys print in the order they are added, so the side and the difference follow those of
      // RowJson.
      Json row = RowJson(*r, c);
      row["side"] = SideOf(*r);
      const auto d = CutoffDifference(*r, c);
      // Narrowed to float, Json's number type. A row without a difference gets null, so the key is
      // present in every row.
      row["cutoffDifference"] = d ? Json(static_cast<float>(*d)) : Json(nullptr);
      rows.push_back(std::move(row));
    }
    Json byCutoff = Json::array();
    for (const CutoffRow& r : rep.aims.byCutoff) byCutoff.push_back(CutoffRowJson(r, c));
    cylinders[kCylinderKeys[c]] = {
        {"rows", std::move(rows)},
        {"byCutoff", std::move(byCutoff)},
        {"fullGear",
         {{"forward", RowJson(rep.fullForward, c)}, {"reverse", RowJson(rep.fullBack, c)}}}};
  }
  Json aims = Json::array();
  for (const AimCheck& a : rep.aims.aims) aims.push_back(AimJson(a));
  // Both lists are made as arrays beforehand, so that they print as [] when there are no beats.
  Json beats = {{"angles", Json::array()}, {"spacing", Json::array()}};
  for (double a : rep.aims.beatAngles) beats["angles"].push_back(static_cast<float>(a));
  for (double s : rep.aims.beatSpacing) beats["spacing"].push_back(static_cast<float>(s));
  // The keys appear in the document in the order written here. The lists built above are moved in
  // and must not be used afterwards.
  return {{"gear", h.gear},
          {"design", HeadingJson(h)},
          {"revArmCentre", h.revArmCentre},
          {"error", rep.error},
          {"aims", std::move(aims)},
          {"cylinders", std::move(cylinders)},
          {"exhaustBeats", std::move(beats)},
          {"tolerance", ReportToleranceJson(tolerance)}};
}

std::string ReportText(const DesignReport& rep, const ReportHeading& h,
                       const ReportTolerance* tolerance) {
  std::string out = "Valve gear design report: " + h.gear + "\n" + Heading(h);
  // Only warns: the report is still written in full, with dashes in the rows that failed.
  if (rep.error)
    out += "WARNING: the gear cannot close at some position; its figures are unsound\n";
  out += "\nAims\n";
  for (const AimCheck& a : rep.aims.aims) out += WrappedText("  " + AimLine(a), 9);
  out += WrappedText("  Exhaust beats at full forward gear (right crank degrees):" +
                         Figures(rep.aims.beatAngles, 2),
                     4) +
         WrappedText("  Spacing:" + Figures(rep.aims.beatSpacing, 2), 4);
  // A null pointer leaves the section out altogether, while a study that was refused keeps the
  // section and prints the reason.
  if (tolerance) {
    out += "\n" + WrappedText(kToleranceSection, 2);
    const ToleranceOutcome& t = tolerance->outcome;
    out += t.result ? ToleranceText(*t.result, tolerance->setting)
                    : WrappedText("Not studied: " + t.refused, 2);
  }
  // Sorted once for all cylinders. RangeTable and WorstRow must both get this same order, or the
  // worst mark would land on another row.
  const std::vector<const ExactEventRow*> order = RangeOrder(rep, h.forwardSense);
  const auto& byCut = rep.aims.byCutoff;
  for (int c = 0; c < kCylinders; ++c) {
    out += "\n" +
           WrappedText(std::string("Cylinder ") + kCylinderKeys[c] + " (" + kEventUnits + ")", 2);
    // The table and the search both run over byCut, whose unreached entries become null rows: they
    // keep their line in the table but can never be the worst.
    out +=
        TextBlocks(CutoffTable(byCut, c),
                   WorstRow(
                       byCut.size(),
                       [&](std::size_t i) { return byCut[i].row ? &*byCut[i].row : nullptr; }, c),
                   "By working cut-off (the engine's mean cut-off)");
    out += TextBlocks(RangeTable(order, c),
                      WorstRow(
                          order.size(), [&](std::size_t i) { return order[i]; }, c),
                      "By reverse-arm position, full reverse to full forward");
  }
  return out;
}

// The page: the design's heading and the aims, then each cylinder's section with its events by
// cut-off and by position, the plots, and its four diagrams two to a row where the window is
// wide enough, at their own size so that the lines stay sharp; the engine's beats last.
std::string ReportHtml(const DesignReport& rep, const ReportHeading& h, const DiagramImages& images,
                       const ReportTolerance* tolerance) {
  // The class names in this style sheet are those written by HtmlTable, CylinderPlots and the
  // loops below; a class renamed in one place loses its look unless it is renamed in the other.
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>Valve gear design report: " +
      Escape(h.gear) + " " + Escape(h.name) +
      "</title>\n<style>\n"
      "body{font-family:sans-serif;margin:1em 1.5em}\n"
      "table{border-collapse:collapse;font-variant-numeric:tabular-nums;margin:0 0 1em}\n"
      "caption{caption-side:top;text-align:left;padding:0 0 4px;color:#444}\n"
      "td,th{border:1px solid #999;padding:2px 6px;text-align:right;white-space:nowrap}\n"
      "thead th{position:sticky;top:0;background:#e4e4e4}\n"
      "tbody tr:nth-child(even){background:#f4f4f4}\n"
      "tr.error td{color:#b00}\n"
      "tr.worst td{background:#ffe9a8;font-weight:bold}\n"
      "td.pass{color:#070}td.warn{color:#b00;font-weight:bold}\n"
      ".plots{display:flex;flex-wrap:wrap;gap:1em}\n"
      ".diagrams{display:flex;flex-wrap:wrap;gap:1em;margin:1.2em 0 0}\n"
      "figure{margin:0;border:1px solid #aaa;max-width:640px}\n"
      "figcaption{background:#e4e4e4;padding:3px 8px;font-size:90%}\n"
      "figure img{display:block;max-width:100%;height:auto}\n"
      "li.pass{color:#070}li.warn{color:#b00;font-weight:bold}\n"
      "dl{display:grid;grid-template-columns:max-content auto;gap:2px 1em}dt{color:#444}\n"
      "</style></head><body>\n";
  out += "<h1>Valve gear design report: " + Escape(h.gear) + "</h1>\n<dl>\n";
  // Escapes both parts, so callers pass plain text; a name such as A<B shows as typed instead of
  // opening a tag.
  const auto item = [&](const std::string& term, const std::string& value) {
    out += "<dt>" + Escape(term) + "</dt><dd>" + Escape(value) + "</dd>\n";
  };
  item("Design", h.name);
  item("Data file", h.file.empty() ? "none (the nominal dimensions)" : h.file);
  item("Made", h.date + " by gearsim " + h.version);
  item("Mid gear", "reverse-arm position " + Fixed(h.revArmCentre, 4) + "; forward is " +
                       (h.forwardSense > 0 ? "positive" : "negative") + " offsets from it");
  item("Lengths", kLengthUnit);
  item("Events", kExactEventsNote);
  out += "</dl>\n";
  // The -1, the empty list and NAN in the call below switch off the worst row, the error rows and
  // the pass or warn marks, none of which apply to this table.
  if (h.changed.empty())
    out += "<p>Every dimension at its nominal value.</p>\n";
  else
    out += HtmlTable(ChangeTable(h), "Dimensions that differ from nominal", -1, {}, NAN);
  if (rep.error)
    out +=
        "<p class=\"warn\">The gear cannot close at some position; its figures are "
        "unsound.</p>\n";
  out += "<h2>Aims</h2>\n<ul>\n";
  for (const AimCheck& a : rep.aims.aims)
    out += std::string("<li class=\"") + (a.pass ? "pass" : "warn") + "\">" + Escape(AimLine(a)) +
           "</li>\n";
  out += "</ul>\n";
  if (tolerance) {
    out += std::string("<h2>Tolerances</h2>\n<p>") + Escape(kToleranceSection) + "</p>\n";
    const ToleranceOutcome& r = tolerance->outcome;
    if (r.result) {
      out += "<p>";
      // Each line is escaped on its own before its line break is added; escaping the joined text
      // would turn the breaks into visible characters.
      for (const std::string& line : ToleranceHead(*r.result, tolerance->setting))
        out += Escape(line) + "<br>\n";
      const ToleranceTables t = MakeToleranceTables(*r.result);
      out += "</p>\n" + HtmlTable(t.dimensions, "Toleranced dimensions", -1, {}, NAN) +
             HtmlTable(t.spread, kToleranceSpreadTitle, -1, {}, NAN) +
             HtmlTable(t.corners, kToleranceCornersTitle, -1, {}, NAN);
    } else {
      out += "<p class=\"warn\">Not studied: " + Escape(r.refused) + "</p>\n";
    }
  }

  // The upper limit of the equal cut-off rule, taken from the rule itself so that the marks in the
  // tables use the same figure. HtmlTable compares it with the size of the difference, whichever
  // end is later.
  const double cutLimit = RuleOf(AimId::EqualCutoff).high;
  const std::vector<const ExactEventRow*> order = RangeOrder(rep, h.forwardSense);
  const auto& byCut = rep.aims.byCutoff;
  // One flag per data row, in the order of the table each list goes with.
  std::vector<bool> cutErrors, rangeErrors;
  // A cut-off that was not reached has no row and is no error, so its line is not coloured as one.
  for (const CutoffRow& r : byCut) cutErrors.push_back(r.row && r.row->error);
  for (const ExactEventRow* r : order) rangeErrors.push_back(r->error);
  // The captions depend on the heading alone, so one set serves all three cylinders.
  const std::array<std::string, 4> captions = DiagramCaptions(h);
  for (int c = 0; c < kCylinders; ++c) {
    out += std::string("<h2>Cylinder ") + kCylinderKeys[c] + "</h2>\n";
    out += HtmlTable(CutoffTable(byCut, c),
                     std::string("By working cut-off (the engine's mean cut-off); ") + kEventUnits +
                         "; the worst front/rear difference marked",
                     WorstRow(
                         byCut.size(),
                         [&](std::size_t i) { return byCut[i].row ? &*byCut[i].row : nullptr; }, c),
                     cutErrors, cutLimit);
    out += HtmlTable(RangeTable(order, c),
                     std::string("By reverse-arm position, full reverse to full forward; ") +
                         kEventUnits + "; the worst front/rear difference marked",
                     WorstRow(
                         order.size(), [&](std::size_t i) { return order[i]; }, c),
                     rangeErrors, cutLimit);
    out += CylinderPlots(order, c, h.forwardSense);
    // Without a function to draw them the page simply has no diagrams; with one, all four must be
    // there for each cylinder or the report fails.
    if (images) {
      const std::array<std::string, 4> png = images(c);
      out += "<div class=\"diagrams\">\n";
      for (std::size_t k = 0; k < png.size(); ++k) {
        // A report missing a diagram its build draws is not the document asked for.
        if (png[k].empty())
          throw std::runtime_error(std::string("cannot draw the ") + kDiagramNames[k] +
                                   " diagram of cylinder " + kCylinderKeys[c]);
        // The picture is written into the page itself as base64, so the report is a single
        // document that needs no picture files beside it.
        out += std::string("<figure><figcaption>") + Escape(captions[k]) +
               "</figcaption><img alt=\"" + kDiagramNames[k] + " diagram, cylinder " +
               kCylinderKeys[c] + "\" src=\"data:image/png;base64," + Base64(png[k]) +
               "\"></figure>\n";
      }
      out += "</div>\n";
    }
  }
  // The beats belong to the engine as a whole, so they stand once after the loop and not in a
  // cylinder's section.
  out += "<h2>Engine</h2>\n<p>Exhaust beats at full forward gear (right crank degrees):" +
         Figures(rep.aims.beatAngles, 2) + "<br>Spacing:" + Figures(rep.aims.beatSpacing, 2) +
         "</p>\n";
  return out + "</body></html>\n";
}

}  // namespace gearsim::cli
