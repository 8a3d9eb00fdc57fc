// Guarded numeric primitives shared by both solvers and the valve model. Impossible geometry
// (a negative radicand, a vanishing divisor, a sine beyond one) is absorbed here and reported
// through the one error flag instead of producing NaN or infinity.
#pragma once

#include <cmath>

#include "model/run_state.h"

namespace gearsim {

inline constexpr double kPi = 3.14159265358979323846264338327950288;

// Sets ErrorFlag when error checking is on; never clears it.
void RaiseError(RunState& rs);

// x, or -x with an error when x < 0; the caller takes the square root of the result.
float SqrtGuard(RunState& rs, float x);

// x when |x| >= 0.00001, otherwise +-0.00001 (sign of x, +0 for 0) with an error.
float DivGuard(RunState& rs, float x);

// x limited to [-0.999999, 0.999999]; the clamp reports an error only outside a coarse search
// step (SearchStep < 0.01).
float RatioClamp(RunState& rs, float x);

// Arcsine as the solvers take it, atan(x / sqrt(1 - x^2)); x has been limited by RatioClamp.
inline double Asin(double x) { return std::atan(x / std::sqrt(1.0 - x * x)); }

// Degrees to radians.
inline double Deg(double degrees) { return degrees * kPi / 180.0; }

}  // namespace gearsim
