// The triangle closure the conjugated gear uses for every lever driven through a link: the
// combination lever from the union link, the 1:2 lever from the right spindle, the 1:1 lever
// from the left spindle.
#pragma once

#include <cmath>

#include "gears/common/triangle.h"
#include "model/guards.h"
#include "model/run_state.h"

namespace gearsim {

// A divisor that only vanishes when two pivots or a length coincide with zero: exactly zero
// becomes 0.00001 with an error, so the solve stays finite; any other value passes.
inline float NonZeroDivisor(RunState& rs, float x) {
  if (x == 0) {
    RaiseError(rs);
    return 0.00001f;
  }
  return x;
}

// Turn (radians) of a lever of arm `arm` about its centre A whose end is joined by a link of
// length `link` to the point B, with (dh, dv) the horizontal and vertical differences that give
// the base direction atan(dh / dv) between A and B.
inline double LeverTurn(RunState& rs, float dh, float dv, float arm, float link) {
  const double k0 = std::atan(dh / DivGuard(rs, dv));
  const float base =
      static_cast<float>(std::sqrt(static_cast<double>(dh) * dh + static_cast<double>(dv) * dv));
  const float c = TriangleRatio(rs, arm, NonZeroDivisor(rs, base), link);
  return (kPi / 2 - Asin(c)) - k0;
}

}  // namespace gearsim
