// The tolerance study on the nominal gears: its spread, corners and contributors, its seeding,
// the pins' play and the inputs it refuses.
#include "design/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "design/sensitivity.h"
#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"
#include "model/presentation.h"
#include "support/started_workspace.h"

namespace gearsim {
namespace {

std::unique_ptr<Workspace> Started(const GearModel& gear) {
  return testing::StartedWorkspace(gear);
}

const AimSpread& Find(const ToleranceResult& r, AimId id) {
  for (const AimSpread& a : r.aims)
    if (a.id == id) return a;
  ADD_FAILURE() << "no aim";
  return r.aims.front();
}

// One rod toleranced: its corners are the rod at either end of its tolerance, the side that
// raises the aim for the high corner; the percentiles lie inside the extremes and the rod is the
// one contributor. The same seed gives the same samples, another seed others.
TEST(Tolerance, OneRodSpreadsTheAimsBetweenItsCornersAndTheSeedFixesTheSamples) {
  auto gear = MakeGear("corvane");
  auto ws = Started(*gear);
  ToleranceOptions o;
  o.dims = {{chain::kRadiusRod, 0.01f}};
  o.samples = 40;
  o.seed = 7;
  const ToleranceResult r = ComputeTolerance(*ws, o);
  ASSERT_EQ(r.dims.size(), 1u);
  EXPECT_EQ(r.unsound, 0);
  const int one[] = {chain::kRadiusRod};
  const float radius = GetDimension(*ws, chain::kRadiusRod);
  const float shorter[] = {radius - 0.01f}, longer[] = {radius + 0.01f};
  const DesignAims atShorter =
      MeasureAims(*std::make_unique<Workspace>(WithDimensions(*ws, one, shorter)));
  const DesignAims atLonger =
      MeasureAims(*std::make_unique<Workspace>(WithDimensions(*ws, one, longer)));
  {
    const AimSpread& a = Find(r, AimId::FullGearCutoff);
    EXPECT_EQ(a.measured, 40);
    const AimCheck* lo = FindAim(atShorter.aims, a.id);
    const AimCheck* hi = FindAim(atLonger.aims, a.id);
    ASSERT_TRUE(lo && hi && lo->figure && hi->figure);
    EXPECT_EQ(a.cornerHigh, std::max(*lo->figure, *hi->figure));
    EXPECT_EQ(a.cornerLow, std::min(*lo->figure, *hi->figure));
    EXPECT_LE(a.min, a.p5);
    EXPECT_LT(a.p5, a.p95);
    EXPECT_LE(a.p95, a.max);
    ASSERT_EQ(a.contributors.size(), 1u);
    EXPECT_EQ(a.contributors[0].id, chain::kRadiusRod);
  }
  const ToleranceResult again = ComputeTolerance(*ws, o);
  o.seed = 8;
  const ToleranceResult other = ComputeTolerance(*ws, o);
  for (std::size_t i = 0; i < r.aims.size(); ++i) {
    EXPECT_EQ(again.aims[i].p5, r.aims[i].p5);
    EXPECT_EQ(again.aims[i].max, r.aims[i].max);
  }
  EXPECT_NE(other.aims[0].p5, r.aims[0].p5);
}

// Pins with play and no tolerance: every pinned rod of the gear is varied by the play alone, which
// spreads the cut-off difference.
TEST(Tolerance, PinPlayAloneVariesEveryPinnedRod) {
  auto gear = MakeGear("halvorn");
  auto ws = Started(*gear);
  ToleranceOptions o;
  o.pinClearance = 0.004f;
  o.samples = 20;
  const ToleranceResult r = ComputeTolerance(*ws, o);
  ASSERT_EQ(r.dims.size(), gear->Presentation().design.pinnedRods.size());
  for (const ToleranceDimension& d : r.dims) {
    EXPECT_EQ(d.tolerance, 0);
    EXPECT_EQ(d.play, 0.004f);
  }
  const AimSpread& a = Find(r, AimId::EqualCutoff);
  EXPECT_GT(a.max - a.min, 0.01);
}

TEST(Tolerance, RefusesWhatCannotBeSampled) {
  auto gear = MakeGear("corvane");
  auto ws = Started(*gear);
  const float radius = GetDimension(*ws, chain::kRadiusRod);
  struct Case {
    const char* what;
    std::vector<DimensionTolerance> dims;
    float clearance;
    int samples;
  };
  const Case cases[] = {
      {"unknown dimension", {{999, 0.01f}}, 0, 10},
      {"twice", {{chain::kRadiusRod, 0.01f}, {chain::kRadiusRod, 0.02f}}, 0, 10},
      {"negative", {{chain::kRadiusRod, -0.01f}}, 0, 10},
      {"not finite", {{chain::kRadiusRod, NAN}}, 0, 10},
      {"larger than the rod", {{chain::kRadiusRod, radius * 1.5f}}, 0, 10},
      {"play makes it larger", {{chain::kRadiusRod, radius * 0.9f}}, radius * 0.2f, 10},
      {"negative clearance", {{chain::kRadiusRod, 0.01f}}, -0.001f, 10},
      {"no samples", {{chain::kRadiusRod, 0.01f}}, 0, 0},
      {"too many samples", {{chain::kRadiusRod, 0.01f}}, 0, kMaxToleranceSamples + 1},
      {"nothing toleranced", {{chain::kRadiusRod, 0}}, 0, 10},
  };
  for (const Case& c : cases) {
    ToleranceOptions o;
    o.dims = c.dims;
    o.pinClearance = c.clearance;
    o.samples = c.samples;
    EXPECT_THROW(ComputeTolerance(*ws, o), std::invalid_argument) << c.what;
  }
}

}  // namespace
}  // namespace gearsim
