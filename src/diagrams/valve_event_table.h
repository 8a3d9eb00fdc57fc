// The reverse-arm positions of a valve-event table (the exact events, diagrams/exact_events.h,
// compute its rows): the default rows from mid gear to full gear on each side, and which way
// the driver turns for a row.
#pragma once

#include <vector>

#include "model/gear_core.h"

namespace gearsim {

// Whether a reverse-arm offset lies on the forward side (offset 0 counts as forward).
bool OffsetRunsForward(const GearCore& core, float offset);

// The default rows: mid gear to the maximum on the forward side in kEventStepsPerSide steps (19
// rows), then on the reverse side (18 more rows, mid gear not repeated).
inline constexpr int kEventStepsPerSide = 18;
std::vector<float> DefaultRevArmOffsets(const GearCore& core);

}  // namespace gearsim
