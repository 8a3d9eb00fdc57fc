// The design aids' polish of the searches' closures, on both nominal gears: over whole
// revolutions at several reverse-arm positions it keeps the branch the search found (every
// pivot stays within the search's own reach of the unpolished one) and closes the link-slot
// loops to the float resolution of the pivots.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"

namespace gearsim {
namespace {

struct DieOnSlot {
  int die, linkCentre;
};
struct PolishCase {
  const char* gear;
  int radiusId;
  std::vector<DieOnSlot> dies;
  double
      pivotReach;  // largest move of a pivot the search's tolerance allows, with the linkage's gain
};

const PolishCase kCases[] = {
    {"corvane", chain::kExpanLinkRadius, {{16, 25}, {41, 46}, {64, 69}}, 1e-3},
    {"halvorn",
     conjugated::kLinkRadius,
     {{conjugated::kRightDie, conjugated::kRightLinkCentre},
      {conjugated::kLeftDie, conjugated::kLeftLinkCentre}},
     1e-2},
};

double Gap(const Workspace& ws, const DieOnSlot& d, float radius) {
  const auto i = static_cast<std::size_t>(d.die), j = static_cast<std::size_t>(d.linkCentre);
  return std::hypot(static_cast<double>(ws.pivots.H[i]) - ws.pivots.H[j],
                    static_cast<double>(ws.pivots.V[i]) - ws.pivots.V[j]) -
         radius;
}

TEST(ClosurePolish, KeepsTheBranchAndClosesTheSlotToFloatResolution) {
  for (const PolishCase& c : kCases) {
    auto gear = MakeGear(c.gear);
    auto plain = std::make_unique<Workspace>(*gear);
    StartUp(*plain);
    auto polished = std::make_unique<Workspace>(*plain);
    polished->run.PolishClosures = true;
    const float radius = GetDimension(*plain, c.radiusId);
    const float norm = GetDimension(*plain, gear->RevArmToCentNormId());
    const float centre = plain->run.RevArmCentre;
    double worstPlain = 0, worstPolished = 0;
    for (float offset : {0.0f, norm, -norm, 0.4f * norm, -0.7f * norm}) {
      for (int a = 0; a < 360; a += 3) {
        for (Workspace* ws : {plain.get(), polished.get()}) {
          ws->run.RevArmPos = centre + offset;
          ws->run.DriverAngle = static_cast<float>(a);
          ws->run.ErrorFlag = false;
          gear->SolveGear(*ws);
          ASSERT_FALSE(ws->run.ErrorFlag) << c.gear << " " << offset << " " << a;
        }
        for (int p = 0; p < gear->PivotCount(); ++p) {
          const auto i = static_cast<std::size_t>(p);
          EXPECT_NEAR(polished->pivots.H[i], plain->pivots.H[i], c.pivotReach)
              << c.gear << " pivot " << p << " offset " << offset << " angle " << a;
          EXPECT_NEAR(polished->pivots.V[i], plain->pivots.V[i], c.pivotReach)
              << c.gear << " pivot " << p << " offset " << offset << " angle " << a;
        }
        for (const DieOnSlot& d : c.dies) {
          worstPlain = std::max(worstPlain, std::fabs(Gap(*plain, d, radius)));
          worstPolished = std::max(worstPolished, std::fabs(Gap(*polished, d, radius)));
        }
      }
    }
    // Pivots are floats of magnitude up to about 30: a few units in their last place.
    EXPECT_LT(worstPolished, 1e-5) << c.gear;
    EXPECT_LT(worstPolished, worstPlain / 10) << c.gear;
  }
}

}  // namespace
}  // namespace gearsim
