// The reverse-arm positions of the valve-event table.
#include "diagrams/valve_event_table.h"

#include "diagrams/rev_arm_set.h"

namespace gearsim {

bool OffsetRunsForward(const GearCore& ws, float offset) {
  return offset == 0 || (offset > 0) == (ws.gear->ForwardSense() > 0);
}

std::vector<float> DefaultRevArmOffsets(const GearCore& ws) {
  const float max = RevArmToCentMax(ws);
  const float fs = static_cast<float>(ws.gear->ForwardSense());
  std::vector<float> offsets;
  // Mid gear is written as +0, not the -0 that a negative forward sign would give it.
  offsets.push_back(0);
  constexpr int n = kEventStepsPerSide;
  for (int i = 1; i <= n; ++i) offsets.push_back(fs * static_cast<float>(i) * max / n);
  for (int i = 1; i <= n; ++i) offsets.push_back(-fs * static_cast<float>(i) * max / n);
  return offsets;
}

}  // namespace gearsim
