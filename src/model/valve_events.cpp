// The piston model shared by both gears.
#include "model/valve_events.h"

#include <cmath>

#include "model/guards.h"

namespace gearsim {

float PistonPosition(RunState& rs, float phiDegrees, float mainRod, float stroke) {
  const double phi = phiDegrees * kPi / 180.0;
  const double r = stroke / 2.0;
  const float q = SqrtGuard(
      rs, static_cast<float>(mainRod * mainRod - (std::sin(phi) * r) * (std::sin(phi) * r)));
  const float s = DivGuard(rs, stroke);
  // For a rod longer than the crank, the rod terms cancel at phi 0, so x is 1 and the result 0; at
  // 180 x is -1, giving 640. With rod 100 and stroke 20, 90 degrees gives about 336, not 320.
  const double x = (std::sqrt(q) / s) * 2 + std::cos(phi) - (mainRod / s) * 2;
  return static_cast<float>(320 - x * 320);
}

}  // namespace gearsim
