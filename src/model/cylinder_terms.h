// The three cylinders of a gear as dimension terms: where each crank stands against the driver
// angle, how its cylinder is inclined, and which main rod drives its crosshead. Each gear has one
// such table; its solver, its valve model and the diagrams all read it.
#pragma once

#include <array>

namespace gearsim {

// A signed dimension used in a formula: sign * dimension[id]; id 0 contributes nothing.
struct DimTerm {
  int id = 0;
  float sign = 1;
};

// One cylinder: its crank angle is the driver angle plus `crank`; the crank's angle from the
// cylinder line adds `cylinder` (the cylinder's inclination) to that.
struct CylinderTerms {
  DimTerm crank;
  DimTerm cylinder;
  int mainRodId = 0;
};

// Right, centre, left.
using CylinderTable = std::array<CylinderTerms, 3>;

}  // namespace gearsim
