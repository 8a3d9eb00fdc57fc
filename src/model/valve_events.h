// Piston position and port openings of each cylinder, as the valve model leaves them.
#pragma once

#include <array>

#include "model/run_state.h"

namespace gearsim {

struct ValveRecord {
  float PistonPos = 0;  // 0 front dead centre .. 640 back dead centre
  float FrontSteam = 0;
  float FrontExhaust = 0;
  float RearSteam = 0;
  float RearExhaust = 0;
  friend bool operator==(const ValveRecord&, const ValveRecord&) = default;
};

enum CylinderIndex : int { kRightCyl = 0, kCentCyl = 1, kLeftCyl = 2, kSelCyl = 3 };

struct ValveEvents {
  std::array<ValveRecord, 4> cyl{};  // right, centre, left, selected copy
  friend bool operator==(const ValveEvents&, const ValveEvents&) = default;
};

// Piston position on the 0..640 scale for a crank-to-cylinder angle phi (degrees), main rod
// length L and stroke S; guarded against a rod shorter than the crank and a zero stroke.
float PistonPosition(RunState& rs, float phiDegrees, float mainRod, float stroke);

// Percent of the stroke at a piston position on the 0..640 scale, counted from the front dead
// centre (fromRear false) or from the back dead centre (fromRear true).
constexpr double PercentOfStroke(double pistonPos, bool fromRear) {
  return fromRear ? (640 - pistonPos) / 6.4 : pistonPos / 6.4;
}

// Index of a cylinder letter 'R', 'C', 'L'; -1 for any other character.
constexpr int CylinderOf(char c) {
  return c == 'R' ? kRightCyl : c == 'C' ? kCentCyl : c == 'L' ? kLeftCyl : -1;
}

}  // namespace gearsim
