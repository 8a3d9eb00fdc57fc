// The reverse arm's range; see reverse_range.h.
#include "model/reverse_range.h"

#include "model/gear_core.h"
#include "model/gear_model.h"
#include "model/view_transform.h"

namespace gearsim {

float ReverseRange::Clamp(float position) const {
  if (position == 0) return 0;
  // Written as two comparisons, not std::clamp, so that a negative Max cannot break the order.
  if (position < centre - max) position = centre - max;
  if (position > centre + max) position = centre + max;
  return position;
}

float ReverseRange::ClampToNorm(float position) const {
  // The same two comparisons as Clamp: with a negative Norm the upper bound wins.
  if (position < centre - norm) position = centre - norm;
  if (position > centre + norm) position = centre + norm;
  return position;
}

RevArmScrollRange ReverseRange::ScrollRange() const {
  // Rounded like screen coordinates: half to even, NaN and huge values clamped.
  const double m = max;
  return {RoundToScreen(m * -1000), RoundToScreen(m * 1000)};
}

std::vector<float> ReverseRange::SideOffsets(int steps, int every) const {
  std::vector<float> offsets;
  if (steps <= 0 || every <= 0) return offsets;
  const float fs = static_cast<float>(forwardSense);
  for (float side : {fs, -fs})
    for (int i = every; i <= steps; i += every)
      offsets.push_back(side * static_cast<float>(i) * max / static_cast<float>(steps));
  return offsets;
}

ReverseRange ReverseRangeOf(const GearCore& core) {
  const GearModel& gear = *core.gear;
  return {core.run.RevArmCentre, GetDimension(core, gear.RevArmToCentNormId()),
          GetDimension(core, gear.RevArmToCentMaxId()), gear.ForwardSense()};
}

void PlaceAtMidGear(GearCore& core, float centre) {
  core.run.RevArmPos = centre;
  core.run.RevArmCentre = centre;
  const ReverseRange range = ReverseRangeOf(core);
  core.run.RevArmSet[1] = centre;
  core.run.RevArmSet[2] = range.FullForward();
  core.run.RevArmSet[3] = range.FullReverse();
}

}  // namespace gearsim
