// The reductions of an angle in degrees that the sweeps and the events use, in one place: each
// keeps the range and the rounding its users were written for.
#pragma once

#include <cmath>

namespace gearsim {

// Reduces an angle into [0 .. 360] the way the diagram sweeps do: subtract 360 while above 360,
// add 360 while below 0; 0 for a value that is not finite, bounded for any finite input.
inline float WrapAngle(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  // Far outside one turn, fmod first keeps the loops below short; the sweeps never get there.
  if (std::fabs(degrees) > 36000) degrees = std::fmod(degrees, 360.0f);
  while (degrees > 360) degrees -= 360;
  while (degrees < 0) degrees += 360;
  return degrees;
}

// An angle reduced into [0 .. 360) by one fmod.
inline double Wrap360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360 : a;
}

// An angle reduced into (-180 .. 180].
inline double SignedDegrees(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

}  // namespace gearsim
