// The reverse arm's range, the one home of its rules: mid gear (RevArmCentre), the normal full
// gear RevArmToCentNorm and the limit RevArmToCentMax on either side of it, and which side runs
// forward. The run controls, the dimension entry, the diagrams, the events tables and the design
// aids all take their full gear positions, limits and offset lists from here.
#pragma once

#include <cstdint>
#include <vector>

namespace gearsim {

struct GearCore;

// Range of the reverse-arm scroll bar: -round(1000 x RevArmToCentMax) .. +round(...).
struct RevArmScrollRange {
  std::int32_t min = 0;
  std::int32_t max = 0;
  friend bool operator==(const RevArmScrollRange&, const RevArmScrollRange&) = default;
};

struct ReverseRange {
  float centre = 0;      // RevArmCentre: mid gear
  float norm = 0;        // RevArmToCentNorm: full gear from mid gear
  float max = 0;         // RevArmToCentMax: the farthest the arm goes from mid gear
  int forwardSense = 1;  // +1: forward lies above mid gear (GearModel::ForwardSense)

  // The offset of normal full gear forward from mid gear: +-Norm by the forward side.
  float FullForwardOffset() const { return static_cast<float>(forwardSense) * norm; }
  // Normal full gear forward and reverse: RevArmCentre -+ Norm on the forward and reverse sides.
  float FullForward() const {
    return static_cast<float>(centre + forwardSense * static_cast<double>(norm));
  }
  float FullReverse() const {
    return static_cast<float>(centre - forwardSense * static_cast<double>(norm));
  }
  // Whether the gear runs forward at an offset from mid gear (mid gear itself counts forward).
  bool RunsForward(float offset) const { return offset == 0 || (offset > 0) == (forwardSense > 0); }
  // 0 stays 0 (an unused diagram slot); any other position is limited to centre +- Max.
  float Clamp(float position) const;
  // Any position, 0 included, limited to normal full gear on both sides, centre +- Norm: where
  // the diagram positions go when the limits are pulled in.
  float ClampToNorm(float position) const;
  RevArmScrollRange ScrollRange() const;
  // Offsets from mid gear at every `every`-th of `steps` equal steps out to Max, the forward
  // side first, then the reverse side (mid gear itself not among them).
  std::vector<float> SideOffsets(int steps, int every = 1) const;
};

// The range of a gear core: its RevArmCentre, its two limit dimensions and its gear's sense.
ReverseRange ReverseRangeOf(const GearCore& core);

// Mid gear found at `centre`: the arm set there, RevArmCentre, and the diagrams' first three
// positions mid gear, full forward and full reverse.
void PlaceAtMidGear(GearCore& core, float centre);

}  // namespace gearsim
