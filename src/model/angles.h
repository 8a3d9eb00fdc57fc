// Angles in one place: the one pi, degrees to radians, one wrap into a turn, the sweeps' guarded
// use of it and its signed reading.
#pragma once

#include <cmath>
#include <concepts>
#include <numbers>

namespace gearsim {

inline constexpr double kPi = std::numbers::pi;

// Degrees to radians.
inline double Deg(double degrees) { return degrees * kPi / 180.0; }

// One wrap: an angle reduced into one turn of `turn` (360 degrees, or 2 pi radians), [0 ..
// turn), by one fmod (exact), so a whole turn is 0 and -90 degrees is 270; a negative angle
// nearer 0 than the float's step at a turn rounds up to the turn itself. A value that is not
// finite stays not a number, so that a figure made from it is not a figure.
template <std::floating_point T>
T WrapTurn(T angle, T turn) {
  angle = std::fmod(angle, turn);
  return angle < 0 ? angle + turn : angle;
}

// The one wrap in degrees.
template <std::floating_point T>
T Wrap360(T degrees) {
  return WrapTurn(degrees, T{360});
}

// The driver angle a diagram sweep steps on: the one wrap, with a whole number of forward turns
// kept at 360 (a sweep runs 352, 360, 8: it is reduced only while it exceeds 360) and one of
// backward turns at 0; 0 for a value that is not finite, so that a sweep started from a hostile
// state never carries a NaN from one step to the next.
inline float WrapAngle(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  const float wrapped = Wrap360(degrees);
  if (wrapped != 0 || degrees == 0) return wrapped;
  return degrees > 0 ? 360.0f : 0.0f;
}

// An angle read signed, in (-180 .. 180]: the one wrap, the upper half turn read as negative.
inline double SignedDegrees(double a) {
  a = Wrap360(a);
  return a > 180 ? a - 360 : a;
}

}  // namespace gearsim
