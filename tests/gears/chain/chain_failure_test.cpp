// Failure paths of the chain-driven gear: linkages that cannot close raise the error flag and
// keep the previous positions where the solve stopped; degenerate dimensions (zero, negative,
// NaN, huge) never crash, hang or reach undefined behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chain_fixture.h"
#include "model/dimension_entry.h"

namespace gearsim::testing {
namespace {

using namespace chain;

// A radius rod far shorter than nominal (negative: the die ends up ahead of the lever top)
// never brings the die onto the slot however far the plunger joint moves forward. A short
// positive rod still closes in this geometry, at the link pivot.
TEST_F(ChainGearTest, RadiusRodTooShortStopsTheSolveAtTheRightDie) {
  SolveAt(0);
  const PivotTable before = ws.pivots;
  const GearOutputs outBefore = ws.out;
  const ChainMarkers markersBefore = Markers(ws);
  SetDimension(ws, kRadiusRod, -10.0f);
  SolveAt(0);
  EXPECT_TRUE(ws.run.ErrorFlag);
  EXPECT_FLOAT_EQ(ws.run.SearchStep, ws.run.SearchTolerance - 1);
  // The centre and left gears, the chains and the travels were not reached.
  for (int i = kCentCrankPin; i < kPivotCount; ++i) {
    EXPECT_EQ(ws.pivots.H[i], before.H[i]) << i;
    EXPECT_EQ(ws.pivots.V[i], before.V[i]) << i;
  }
  EXPECT_EQ(ws.out.CentLinkAngle, outBefore.CentLinkAngle);
  EXPECT_EQ(ws.out.RightValveTravel, outBefore.RightValveTravel);
  EXPECT_EQ(Markers(ws).Chain1MarkH, markersBefore.Chain1MarkH);
  // The right gear up to its die was solved again.
  EXPECT_NE(ws.pivots.H[kRightDie], before.H[kRightDie]);
  // Without error checking the same solve raises nothing.
  ws.run.ErrorCheckEnabled = false;
  SolveAt(0);
  EXPECT_FALSE(ws.run.ErrorFlag);
}

TEST_F(ChainGearTest, ZeroReverseArmVertRaisesOnEverySolve) {
  SetDimension(ws, kReverseArmVert, 0);
  for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SolveAt(angle);
    EXPECT_TRUE(ws.run.ErrorFlag) << angle;
    for (int i = 0; i < kPivotCount; ++i) {
      EXPECT_TRUE(std::isfinite(ws.pivots.H[i])) << i;
      EXPECT_TRUE(std::isfinite(ws.pivots.V[i])) << i;
    }
  }
}

TEST_F(ChainGearTest, MidGearKeepsThePreviousPositionWithoutARadiusRod) {
  const float centre = ws.run.RevArmCentre;
  SetDimension(ws, kRadiusRod, 0);
  gear.MidGearPosition(ws);
  EXPECT_EQ(ws.run.RevArmCentre, centre);
  SetDimension(ws, kRadiusRod, std::numeric_limits<float>::quiet_NaN());
  gear.MidGearPosition(ws);
  EXPECT_EQ(ws.run.RevArmCentre, centre);
}

// Every dimension of the gear set to each degenerate value in turn, the whole tick run over a
// few angles: whatever the numbers, the run ends and the screen columns stay in range.
class DegenerateDimensionTest : public ChainGearTest,
                                public ::testing::WithParamInterface<float> {};

TEST_P(DegenerateDimensionTest, EveryDimensionSurvivesTheWholeTick) {
  const float bad = GetParam();
  for (std::span<const DimensionInfo> table : {gear.FrameDimensions(), gear.CylinderDimensions()}) {
    for (const DimensionInfo& d : table) {
      SCOPED_TRACE(std::string(d.field));
      StartUp(ws);
      EnterDimension(ws, d.id, bad);
      gear.MidGearPosition(ws);
      for (float angle : {0.0f, 37.0f, 180.0f, 293.0f}) {
        ws.run.DriverAngle = angle;
        SolveAndMap(ws);
      }
      for (int i = 0; i < kPivotCount; ++i) EXPECT_LE(std::abs(ws.pivots.X[i]), kScreenLimit);
      for (const ScreenPoint& p : ws.outline.moving) EXPECT_LE(std::abs(p.x), kScreenLimit);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Values, DegenerateDimensionTest,
                         ::testing::Values(0.0f, -1.0f, -1000.0f, 1e30f,
                                           std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

TEST_F(ChainGearTest, DegenerateRunStateSurvives) {
  for (float v : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f}) {
    StartUp(ws);
    ws.run.DriverAngle = v;
    ws.run.RevArmPos = v;
    ws.run.StepAngle = v;
    Markers(ws).Chain1Phase = 7;  // out of range: no block moves it
    for (int tick = 0; tick < 3; ++tick) SolveAndMap(ws);
    EXPECT_EQ(Markers(ws).Chain1Phase, 7);
  }
}

}  // namespace
}  // namespace gearsim::testing
