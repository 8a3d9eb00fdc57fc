// Closing a triangle of two known sides on a known base, as both gears' solvers do it.
#pragma once

#include "model/guards.h"
#include "model/run_state.h"

namespace gearsim {

// Cosine-rule ratio of the side `a` against the base `d` with `b` opposite, limited by
// RatioClamp: ((a^2 + d^2 - b^2) / 2) / d / DivGuard(a). The division by d is not guarded: d is
// zero only when two pivots coincide.
inline float TriangleRatio(RunState& rs, float a, float d, float b) {
  return RatioClamp(rs,
                    static_cast<float>(((static_cast<double>(a) * a + static_cast<double>(d) * d -
                                         static_cast<double>(b) * b) /
                                        2) /
                                       d / DivGuard(rs, a)));
}

}  // namespace gearsim
