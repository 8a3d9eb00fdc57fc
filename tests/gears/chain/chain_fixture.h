// A chain-driven gear at start-up, and small geometry helpers for its tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "gears/chain/chain_markers.h"
#include "model/guards.h"
#include "model/workspace.h"

namespace gearsim::testing {

class ChainGearTest : public ::testing::Test {
 protected:
  ChainGearTest() { StartUp(ws); }

  void SolveAt(float angle) {
    ws.run.DriverAngle = angle;
    // Cleared first, so a flag left by an earlier solve cannot pass for this one's.
    ws.run.ErrorFlag = false;
    gear.SolveGear(ws);
    gear.ComputeValveEvents(ws);
  }
  // Widening before the subtraction keeps float rounding out of the difference, as some tests
  // allow only 5e-5.
  double Dist(int a, int b) const {
    return std::hypot(static_cast<double>(ws.pivots.H[a]) - ws.pivots.H[b],
                      static_cast<double>(ws.pivots.V[a]) - ws.pivots.V[b]);
  }
  float Dim(int id) const { return GetDimension(ws, id); }

  // Must stay declared before ws, whose initialiser takes it: members are built in declaration
  // order.
  ChainGear gear;
  Workspace ws{gear};
};

}  // namespace gearsim::testing
