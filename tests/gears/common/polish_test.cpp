// The design aids' polish of the searches' closures, on both nominal gears: over whole
// revolutions at several reverse-arm positions it keeps the branch the search found (every
// pivot stays within the search's own reach of the unpolished one) and closes the link-slot
// loops to the float resolution of the pivots.
#include <gtest/gtest.h>

#include <algorithm>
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

double Diff(float a, float b) { return std::fabs(static_cast<double>(a) - b); }

// Warm searches (each polished closure sought from the solve before) over whole revolutions,
// forward and backward, at five reverse-arm positions: every pivot and valve travel is the
// polished one of the defined searches to within the polish's own resolution, and the slot
// closes as tightly.
TEST(ClosurePolish, WarmSearchesGiveThePolishedClosures) {
  for (const PolishCase& c : kCases) {
    auto gear = MakeGear(c.gear);
    auto cold = std::make_unique<Workspace>(*gear);
    StartUp(*cold);
    cold->run.PolishClosures = true;
    auto warm = std::make_unique<Workspace>(*cold);
    const float radius = GetDimension(*cold, c.radiusId);
    const float norm = GetDimension(*cold, gear->RevArmToCentNormId());
    const float centre = cold->run.RevArmCentre;
    double worstPivot = 0, worstTravel = 0, worstGap = 0;
    for (float offset : {0.0f, norm, -norm, 0.4f * norm, -0.7f * norm}) {
      warm->run.WarmSearches = false;
      for (int step : {1, -7}) {
        for (int k = 0; k <= 360; ++k) {
          for (Workspace* ws : {cold.get(), warm.get()}) {
            ws->run.RevArmPos = centre + offset;
            ws->run.DriverAngle = static_cast<float>((step * k + 720) % 360);
            ws->run.ErrorFlag = false;
            gear->SolveGear(*ws);
            ASSERT_FALSE(ws->run.ErrorFlag) << c.gear << " " << offset << " " << k;
          }
          warm->run.WarmSearches = true;
          for (int p = 0; p < gear->PivotCount(); ++p) {
            const auto i = static_cast<std::size_t>(p);
            worstPivot = std::max({worstPivot, Diff(warm->pivots.H[i], cold->pivots.H[i]),
                                   Diff(warm->pivots.V[i], cold->pivots.V[i])});
          }
          for (float GearOutputs::*t :
               {&GearOutputs::RightValveTravel, &GearOutputs::CentValveTravel,
                &GearOutputs::LeftValveTravel})
            worstTravel = std::max(worstTravel, Diff(warm->out.*t, cold->out.*t));
          for (const DieOnSlot& d : c.dies)
            worstGap = std::max(worstGap, std::fabs(Gap(*warm, d, radius)));
        }
      }
    }
    // The slot's gap places the die along the slot only to its float resolution over the gap's
    // slope there: a few 1e-5. Another branch would be off by tenths.
    EXPECT_LT(worstPivot, 1e-4) << c.gear;
    EXPECT_LT(worstTravel, 1e-4) << c.gear;
    EXPECT_LT(worstGap, 1e-5) << c.gear;
  }
}

}  // namespace
}  // namespace gearsim
