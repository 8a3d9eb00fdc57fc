// Pivot paths over one revolution and the pivot data table's text.
#include "model/pivot_paths.h"

#include <cmath>
#include <limits>
#include <memory>

#include "model/overlay_codes.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

constexpr double kFullTurn = 360;
// An angle that misses 360 only by the rounding of the step (0.1 is not exact in binary) still
// counts as reaching it.
constexpr double kTurnTolerance = 1e-4;

// clang-format off
constexpr std::string_view kHeader1 =
    "  Driver         No.1                   No.2                   No.3                  No.4                   No.5                  No.6";
constexpr std::string_view kHeader2 =
    "  Angle     Vert   Horz         Vert   Horz          Vert   Horz         Vert   Horz          Vert   Horz         Vert   Horz";
// clang-format on

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// A number of the table: three decimals in the given width, cut to ten characters (a gigantic
// one in exponent form, so that the table never shows a different number).
constexpr int kNumberLength = 10;
std::string Number(double value, int width) {
  return FormatFixedFit(value, width, 3, kNumberLength, FitRule::CutDecimals);
}

// One coordinate of the table; blank for a pivot that is not in the table.
std::string Coordinate(float value, int width, bool valid) {
  if (!valid) return std::string(static_cast<std::size_t>(width), ' ');
  return Number(value, width);
}

}  // namespace

std::vector<float> RevolutionAngles(float step) {
  double s = step;
  if (!(s >= kMinSweepStep)) s = kMinSweepStep;  // also NaN
  const auto count = static_cast<long>(std::floor((kFullTurn + kTurnTolerance) / s));
  std::vector<float> angles;
  angles.reserve(static_cast<std::size_t>(count) + 1);
  for (long i = 0; i <= count; ++i)
    angles.push_back(static_cast<float>(static_cast<double>(i) * s));
  return angles;
}

std::vector<PivotPathRow> SweepPivotPaths(const Workspace& ws, std::span<const int> pivots,
                                          float step) {
  // The sweep runs on its own copy: the driver angle, the step and the pivots of the running
  // gear stay as they are.
  auto copy = std::make_unique<Workspace>(ws);
  copy->run.StepAngle = 0;
  copy->run.ErrorCheckEnabled = true;  // so that a row that cannot close is known
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<PivotPathRow> rows;
  for (float a : RevolutionAngles(step)) {
    copy->run.DriverAngle = a;
    copy->run.ErrorFlag = false;
    copy->gear->SolveGear(*copy);
    PivotPathRow row;
    row.angle = a;
    row.error = copy->run.ErrorFlag;
    for (int p : pivots) {
      const bool valid = copy->pivots.Holds(p);
      const auto u = static_cast<std::size_t>(valid ? p : 0);
      row.H.push_back(valid ? copy->pivots.H[u] : nan);
      row.V.push_back(valid ? copy->pivots.V[u] : nan);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<int> SlotPivots(const Workspace& ws) {
  std::vector<int> out;
  for (int k = 1; k <= kPivotSlotCount; ++k) {
    const std::optional<int> p = AnchorPivot(ws.pivots, ws.pivotSlots.Slot(k).PivotIndex);
    out.push_back(p ? *p : -1);
  }
  return out;
}

std::vector<std::string> PivotDataTableLines(const Workspace& ws, std::span<const int> slotPivots,
                                             float step, const std::string& date,
                                             const std::string& time) {
  std::vector<std::string> lines;
  lines.push_back("Pivot Data   " + ws.DataSetName + "     " + date + "   " + time);
  std::string second = Cut("       Reverse Arm " + Number(ws.run.RevArmPos, 7), 29);
  second = Cut(second + "      Step Angle ", 46);
  second = Cut(second + Number(step, 7), 56);
  lines.push_back(std::move(second));
  lines.emplace_back(kHeader1);
  lines.emplace_back(kHeader2);
  for (const PivotPathRow& row : SweepPivotPaths(ws, slotPivots, step)) {
    std::string line = FormatFixed(row.angle, 7, 2);
    for (std::size_t k = 0; k < row.H.size(); ++k) {
      const bool valid = ws.pivots.Holds(slotPivots[k]);
      line += "   " + Coordinate(row.V[k], k == 0 ? 7 : 9, valid);
      line += "  " + Coordinate(row.H[k], 7, valid);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace gearsim
