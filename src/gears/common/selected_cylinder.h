// The "selected cylinder" outputs both gears keep beside their three cylinders: the values of
// the cylinder named by RunState::SelectedCylinder ('R', 'C' or 'L'), which the diagrams read.
// Any other letter leaves the selected values as they were.
#pragma once

#include "model/valve_events.h"

namespace gearsim {

// Copies the record of the selected cylinder into the selected slot of the valve events.
inline void CopySelectedCylinder(ValveEvents& events, char selectedCylinder) {
  const int c = CylinderOf(selectedCylinder);
  if (c < 0) return;
  events.cyl[kSelCyl] = events.cyl[static_cast<std::size_t>(c)];
}

// The value of the selected cylinder among the right, centre and left values, written to `out`.
inline void SelectCylinderValue(char selectedCylinder, float right, float centre, float left,
                                float& out) {
  switch (CylinderOf(selectedCylinder)) {
    case kRightCyl: out = right; break;
    case kCentCyl: out = centre; break;
    case kLeftCyl: out = left; break;
    default: break;
  }
}

}  // namespace gearsim
