// Guarded numeric primitives shared by both solvers and the valve model. Impossible geometry
// (a negative radicand, a vanishing divisor, a sine beyond one) is absorbed here and reported
// through the one error flag instead of producing NaN or infinity. A quantity that has already
// overflowed (huge dimensions: a square beyond the float range, infinity minus infinity) is not
// finite when it reaches a guard; the guard passes it on unchanged and raises the error, so a
// gear whose figures are not numbers is always flagged.
#pragma once

#include <cmath>

#include "model/angles.h"
#include "model/gear_outputs.h"
#include "model/pivot_table.h"
#include "model/run_state.h"
#include "model/valve_events.h"

namespace gearsim {

// Sets ErrorFlag when error checking is on; never clears it.
inline void RaiseError(RunState& rs) {
  if (rs.ErrorCheckEnabled) rs.ErrorFlag = true;
}

// The guards below run several times in every pass of a closing search, so they are inline.
inline constexpr float kGuardTiny = 0.00001f;
inline constexpr float kRatioLimit = 0.999999f;

// x, or -x with an error when x < 0; the caller takes the square root of the result. A NaN or
// an infinity is returned as it is, with an error.
inline float SqrtGuard(RunState& rs, float x) {
  if (!std::isfinite(x)) {
    RaiseError(rs);
    return x;
  }
  if (x < 0) {
    x = -x;
    RaiseError(rs);
  }
  return x;
}

// x when |x| >= 0.00001, otherwise +-0.00001 (sign of x, +0 for 0) with an error. A NaN or an
// infinity is returned as it is, with an error.
inline float DivGuard(RunState& rs, float x) {
  if (!std::isfinite(x)) {
    RaiseError(rs);
    return x;
  }
  if (x < kGuardTiny && x >= 0) {
    x = kGuardTiny;
    RaiseError(rs);
  }
  if (x < 0 && x > -kGuardTiny) {
    x = -kGuardTiny;
    RaiseError(rs);
  }
  return x;
}

// x limited to [-0.999999, 0.999999]; the clamp reports an error only outside a coarse search
// step (SearchStep < 0.01). A NaN is returned as it is, with an error at any search step: no
// finer step can make it a ratio.
inline float RatioClamp(RunState& rs, float x) {
  if (std::isnan(x)) {
    RaiseError(rs);
    return x;
  }
  if (x > kRatioLimit) {
    x = kRatioLimit;
    if (rs.SearchStep < 0.01f) RaiseError(rs);
  }
  if (x < -kRatioLimit) {
    x = -kRatioLimit;
    if (rs.SearchStep < 0.01f) RaiseError(rs);
  }
  return x;
}

// The largest magnitude a solved coordinate, travel or port opening of a sound gear has, in the
// gear's units. A locomotive's valve gear spans a few of them; a figure beyond this comes from
// an absurd dimension (a link of 1e30) and is no closed gear, however finite.
inline constexpr float kMaxGearMagnitude = 1e4f;

// The last guard of a solve: raises the error when any of the gear's solved pivots (below
// pivots.count; the two reference points are the user's, not solved) or any travel, angle or
// threshold of the outputs is not finite or lies beyond kMaxGearMagnitude, whichever overflow
// or absurd dimension produced it.
void CheckSolveFinite(RunState& rs, const PivotTable& pivots, const GearOutputs& out);

// The last guard of the valve model: raises the error when any piston position or port opening
// is not finite or lies beyond kMaxGearMagnitude.
void CheckValvesFinite(RunState& rs, const ValveEvents& events);
// The same for the one record of a cylinder solved alone.
void CheckValveRecordFinite(RunState& rs, const ValveRecord& record);

// Arcsine as the solvers take it, atan(x / sqrt(1 - x^2)); x has been limited by RatioClamp.
inline double Asin(double x) { return std::atan(x / std::sqrt(1.0 - x * x)); }

}  // namespace gearsim
