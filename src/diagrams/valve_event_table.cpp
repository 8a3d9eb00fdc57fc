// The reverse-arm positions of the valve-event table.
#include "diagrams/valve_event_table.h"

#include "model/reverse_range.h"

namespace gearsim {

bool OffsetRunsForward(const GearCore& core, float offset) {
  return ReverseRangeOf(core).RunsForward(offset);
}

std::vector<float> DefaultRevArmOffsets(const GearCore& core) {
  // Mid gear is written as +0, not the -0 that a negative forward sign would give it.
  std::vector<float> offsets{0};
  const std::vector<float> sides = ReverseRangeOf(core).SideOffsets(kEventStepsPerSide);
  offsets.insert(offsets.end(), sides.begin(), sides.end());
  return offsets;
}

}  // namespace gearsim
