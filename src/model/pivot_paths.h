// The paths of chosen pivots over one revolution of the driver: the solver run at 0, step,
// 2 step, ... up to 360 degrees on a copy of the gear state, so the running gear is never
// disturbed. The pivot data table and `gearsim paths` are both made from it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/workspace.h"

namespace gearsim {

// The smallest step a sweep takes; a smaller, negative or NaN step is taken as this one, so a
// sweep has at most 36001 angles.
inline constexpr float kMinSweepStep = 0.01f;

// Driver angles 0, step, 2 step, ... up to the largest multiple of the step not above 360.
std::vector<float> RevolutionAngles(float step);

struct PivotPathRow {
  float angle = 0;
  std::vector<float> H;  // one per requested pivot; NaN for an index outside the table
  std::vector<float> V;
  bool error = false;  // the gear could not close at this angle
};

std::vector<PivotPathRow> SweepPivotPaths(const Workspace& ws, std::span<const int> pivots,
                                          float step);

// The pivots of the six slots of the pivot data list: round(index) of each slot, used or not (a
// slot never assigned names pivot 0); -1 where the index is not a pivot of the table.
std::vector<int> SlotPivots(const Workspace& ws);

// The pivot data table as its window shows it, one string per line: the title line with the
// data set's name, date and time, the reverse-arm and step line, the two header lines and one
// line per angle for the six slots. `slotPivots` holds six pivot indices (-1 shows blank columns).
std::vector<std::string> PivotDataTableLines(const Workspace& ws, std::span<const int> slotPivots,
                                             float step, const std::string& date,
                                             const std::string& time);

}  // namespace gearsim
