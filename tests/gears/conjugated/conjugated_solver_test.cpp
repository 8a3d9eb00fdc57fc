// The conjugated gear's solver: the linkage keeps its shape over whole revolutions, the levers
// conjugate the centre valve, the numeric cases worked out by hand, and the failure paths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gears/conjugated/conjugated_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/angles.h"
#include "model/workspace.h"

namespace gearsim {
namespace {

using namespace conjugated;

class ConjugatedSolverTest : public ::testing::Test {
 protected:
  ConjugatedSolverTest() { StartUp(ws); }

  double Dist(int a, int b) const {
    return std::hypot(ws.pivots.H[a] - ws.pivots.H[b], ws.pivots.V[a] - ws.pivots.V[b]);
  }
  float Dim(int id) const { return GetDimension(ws, id); }

  ConjugatedGear gear;
  Workspace ws{gear};
};

// A rod between two pivots that must keep its length, with the tolerance that its closure
// allows: direct constructions to rounding, searched closures to their search tolerance.
struct Rod {
  int a, b;
  double length;
  double tolerance;
  const char* name;
};

TEST_F(ConjugatedSolverTest, LinkageKeepsItsShapeOverARevolutionAtMidAndFullGears) {
  const double r = Dim(kStroke) / 2;
  const double o = Dim(kRightValveToLeftValve);
  const double half11 = Dim(kLeftValveToCentValve) / 2;
  const double shortArm = (o - half11) / 3;
  const double linkCrank = std::hypot(Dim(kLinkCrankBackSet), Dim(kLinkCrankVert));
  const double leverTop = std::hypot(Dim(kComboLeverBackSet), Dim(kComboLeverUpper));
  const double gamma = Deg(Dim(kCentCylAngle));
  constexpr double kExact = 2e-4;
  constexpr double kSearched = 2e-3;
  std::vector<Rod> rods;
  for (int side : {0, 20}) {
    const double axle = side ? kLeftDriverAxle : kDriverAxle;
    rods.push_back({side + kRightCrankPin, static_cast<int>(axle), r, kExact, "crank"});
    rods.push_back(
        {side + kRightCrankPin, side + kRightCrosshead, Dim(kMainRodLength), kExact, "main rod"});
    rods.push_back({side + kRightReturnCrankPin, static_cast<int>(axle),
                    Dim(kEccCrankCircleDia) / 2, kExact, "return crank circle"});
    rods.push_back({side + kRightReturnCrankPin, side + kRightCrankPin, Dim(kEccentricCrankLength),
                    kExact, "return crank"});
    rods.push_back({side + kRightReturnCrankPin, side + kRightEccRodEnd, Dim(kEccentricRodLength),
                    kExact, "eccentric rod"});
    rods.push_back({side + kRightEccRodEnd, side + kLinkPivot, linkCrank, kSearched, "link crank"});
    rods.push_back(
        {side + kRightLinkFoot, side + kLinkPivot, Dim(kLinkCrankVert), kExact, "link foot"});
    rods.push_back(
        {side + kRightLinkCentre, side + kLinkPivot, Dim(kLinkRadius), kExact, "link radius"});
    rods.push_back({side + kRightDie, side + kRightLinkCentre, Dim(kLinkRadius), kSearched,
                    "die on the slot"});
    rods.push_back(
        {side + kRightLeverTop, side + kRightDie, Dim(kRadiusRodLength), kExact, "radius rod"});
    rods.push_back({side + kRightDie, side + kRightRadiusRodTail, Dim(kRadiusRodExtenLength),
                    kExact, "radius rod extension"});
    rods.push_back({side + kRightDropLinkEnd, side + kRightLeverFoot, Dim(kUnionLinkLength), kExact,
                    "union link"});
    rods.push_back({side + kRightSpindleJoint, side + kRightLeverFoot, Dim(kComboLeverLower),
                    kExact, "combination lever lower"});
    rods.push_back({side + kRightSpindleJoint, side + kRightLeverTop, leverTop, kExact,
                    "combination lever upper"});
    rods.push_back({side + kLiftArmEnd, side + kReverseArmPivot, Dim(kLiftingArmLength), kExact,
                    "lifting arm"});
  }
  rods.push_back({kCentCrankPin, kCentDriverAxle, r, kExact, "centre crank"});
  rods.push_back({kCentCrankPin, kCentCrosshead, Dim(kCentRodLength), kExact, "centre rod"});
  rods.push_back({kReverseArmTop, kReverseArmPivot, Dim(kReverseArmVert), kExact, "reverse arm"});
  rods.push_back(
      {kRightSpindleFront, kLever12LongEnd, Dim(kValveShortLink), kExact, "right short link"});
  rods.push_back(
      {kLeftSpindleFront, kLever11Left, Dim(kValveShortLink), kExact, "left short link"});
  rods.push_back({kLever12Pivot, kLever12LongEnd, 2 * shortArm, kExact, "1:2 lever long arm"});
  rods.push_back({kLever12Pivot, kLever11Centre, shortArm, kExact, "1:2 lever short arm"});
  rods.push_back({kLever11Centre, kLever11Left, half11, kExact, "1:1 lever left"});
  rods.push_back({kLever11Centre, kLever11Right, half11, kExact, "1:1 lever right"});

  const float centre = ws.run.RevArmCentre;
  const float norm = Dim(kRevArmToCentNorm);
  for (float pos : {centre, centre + norm, centre - norm}) {
    ws.run.RevArmPos = pos;
    for (int angle = 0; angle < 360; angle += 5) {
      SCOPED_TRACE(::testing::Message() << "RevArmPos " << pos << ", angle " << angle);
      ws.run.DriverAngle = static_cast<float>(angle);
      gear.SolveGear(ws);
      EXPECT_FALSE(ws.run.ErrorFlag);
      for (const Rod& rod : rods)
        EXPECT_NEAR(Dist(rod.a, rod.b), rod.length, rod.tolerance) << rod.name;
      // Crossheads and spindle joints on their lines; the centre crosshead on the inclined
      // cylinder line through the centre axle.
      const PivotTable& p = ws.pivots;
      EXPECT_EQ(p.V[kRightCrosshead], 0);
      EXPECT_FLOAT_EQ(p.V[kLeftCrosshead], static_cast<float>(o));
      EXPECT_FLOAT_EQ(p.V[kRightSpindleJoint], Dim(kValveClToCylCl));
      EXPECT_FLOAT_EQ(p.V[kLeftSpindleJoint], Dim(kValveClToCylCl) + static_cast<float>(o));
      EXPECT_NEAR(p.V[kCentCrosshead] - p.V[kCentDriverAxle],
                  std::tan(gamma) * (p.H[kCentCrosshead] - p.H[kCentDriverAxle]), kExact);
      // The 2:1 conjugation: the centre valve moves by minus the sum of the outside ones.
      EXPECT_NEAR(ws.out.CentValveTravel, -(ws.out.RightValveTravel + ws.out.LeftValveTravel),
                  0.005);
    }
  }
}

// With no crank angle between them the left link motion is the right one drawn
// RightValveToLeftValve higher, joint for joint.
TEST_F(ConjugatedSolverTest, LeftGearWithoutCrankAngleCopiesTheRightGearRaised) {
  SetDimension(ws, kLeftCrankAngle, 0);
  const float o = Dim(kRightValveToLeftValve);
  for (float angle : {0.0f, 65.0f, 250.0f}) {
    ws.run.DriverAngle = angle;
    gear.SolveGear(ws);
    for (int right = kDriverAxle; right <= kReverseArmPivot; ++right) {
      SCOPED_TRACE(::testing::Message() << angle << " degrees, " << gear.PivotName(right));
      // The raised copy rounds differently, so each search may settle one step apart.
      EXPECT_NEAR(ws.pivots.H[right + 20], ws.pivots.H[right], 1e-3);
      EXPECT_NEAR(ws.pivots.V[right + 20], ws.pivots.V[right] + o, 1e-3);
    }
    EXPECT_NEAR(ws.out.LeftLinkAngle, ws.out.RightLinkAngle, 1e-4);
    EXPECT_NEAR(ws.out.LeftValveTravel, ws.out.RightValveTravel, 1e-3);
  }
}

TEST_F(ConjugatedSolverTest, TravelsAtMidGearAndZeroDegrees) {
  ws.run.DriverAngle = 0;
  gear.SolveGear(ws);
  EXPECT_NEAR(ws.out.RightValveTravel, 0.159, 0.0005);
  EXPECT_NEAR(ws.out.LeftValveTravel, -0.081, 0.0005);
  // Inside admission: the front port opens to steam once the valve is p - i forward.
  const float lap = Dim(kValveBoreCtrToPort) - Dim(kValveCtrToInsideEnd);
  EXPECT_FLOAT_EQ(ws.out.FrontSteamTravel, lap);
  EXPECT_FLOAT_EQ(ws.out.RearSteamTravel, lap);
  EXPECT_FLOAT_EQ(ws.out.FrontFullTravel, lap + Dim(kValveBorePortWidthFront));
  EXPECT_FLOAT_EQ(ws.out.FrontExhaustTravel,
                  lap + Dim(kValveBorePortWidthFront) - Dim(kValveEndWidthFront));
  EXPECT_FLOAT_EQ(ws.out.RearExhaustClearance,
                  lap + Dim(kValveBorePortWidthRear) - Dim(kValveEndWidthRear));
}

TEST_F(ConjugatedSolverTest, ReachPointSideFollowsTheSignOfReverseArmVert) {
  for (float vert : {2.344f, 0.0f, -2.344f}) {
    SCOPED_TRACE(vert);
    SetDimension(ws, kReverseArmVert, vert);
    gear.SolveGear(ws);
    if (vert > 0)
      EXPECT_GT(ws.pivots.V[kReachRodEnd], ws.pivots.V[kReverseArmPivot]);
    else
      EXPECT_LT(ws.pivots.V[kReachRodEnd], ws.pivots.V[kReverseArmPivot]);
  }
}

TEST_F(ConjugatedSolverTest, SelectedCylinderPicksItsDrivePointAndTravel) {
  struct Case {
    char cylinder;
    int drive;
    float GearOutputs::*travel;
  };
  for (const Case c : {Case{'R', kRightSpindleJoint, &GearOutputs::RightValveTravel},
                       Case{'C', kCentValveDrive, &GearOutputs::CentValveTravel},
                       Case{'L', kLeftSpindleJoint, &GearOutputs::LeftValveTravel}}) {
    SCOPED_TRACE(c.cylinder);
    ws.run.SelectedCylinder = c.cylinder;
    ws.run.DriverAngle = 37;
    gear.SolveGear(ws);
    EXPECT_EQ(ws.out.SelValveDrivePos, ws.pivots.H[c.drive]);
    EXPECT_EQ(ws.out.SelValveTravel, ws.out.*c.travel);
  }
  // Any other letter leaves the selected values as they were.
  const GearOutputs before = ws.out;
  ws.run.SelectedCylinder = 'X';
  ws.run.DriverAngle = 200;
  gear.SolveGear(ws);
  EXPECT_EQ(ws.out.SelValveDrivePos, before.SelValveDrivePos);
  EXPECT_EQ(ws.out.SelValveTravel, before.SelValveTravel);
  EXPECT_NE(ws.out.RightValveTravel, before.RightValveTravel);
}

// An eccentric rod so long that its end never comes within the link crank's length of the link
// pivot: the link-crank search still converges (upwards, ever further from the crank), so only
// the closing check reports it, and unlike a failed search the solve goes on to the end.
TEST_F(ConjugatedSolverTest, LinkCrankSearchThatClosesShortRaisesAndTheSolveGoesOn) {
  SetDimension(ws, kEccentricRodLength, 12);
  constexpr float kMark = 1234.5f;
  ws.pivots.H[kCentValveDrive] = kMark;
  ws.out.CentValveTravel = kMark;
  ws.out.FrontSteamTravel = kMark;
  ws.run.DriverAngle = 30;
  gear.SolveGear(ws);
  EXPECT_TRUE(ws.run.ErrorFlag);
  EXPECT_GT(ws.run.SearchStep, 0);  // every search ended normally
  EXPECT_GT(Dist(kLinkPivot, kRightEccRodEnd),
            std::hypot(Dim(kLinkCrankBackSet), Dim(kLinkCrankVert)) + 0.002);
  EXPECT_NE(ws.pivots.H[kCentValveDrive], kMark);
  EXPECT_NE(ws.out.CentValveTravel, kMark);
  EXPECT_NE(ws.out.FrontSteamTravel, kMark);
}

TEST_F(ConjugatedSolverTest, ZeroLinkCrankVertRaisesTheErrorOnEverySolve) {
  SetDimension(ws, kLinkCrankVert, 0);
  for (int angle = 0; angle < 360; angle += 45) {
    ws.run.ErrorFlag = false;
    ws.run.DriverAngle = static_cast<float>(angle);
    gear.SolveGear(ws);
    EXPECT_TRUE(ws.run.ErrorFlag) << angle;
  }
}

TEST_F(ConjugatedSolverTest, ErrorCheckOffNeverRaisesTheFlag) {
  ws.run.ErrorCheckEnabled = false;
  SetDimension(ws, kLinkCrankVert, 0);
  SetDimension(ws, kMainRodLength, 0.5f);  // shorter than the crank
  for (int angle = 0; angle < 360; angle += 30) {
    ws.run.DriverAngle = static_cast<float>(angle);
    gear.SolveGear(ws);
    gear.ComputeValveEvents(ws);
  }
  EXPECT_FALSE(ws.run.ErrorFlag);
}

// A search that does not converge ends the solve: the steps after it keep the previous values.
struct FailCase {
  const char* name;
  int id;
  float value;
  int lastWritten;  // a pivot the steps before the failed search have written
  int notReached;   // a pivot of a later step
};

class ConjugatedSearchFailureTest : public ConjugatedSolverTest,
                                    public ::testing::WithParamInterface<FailCase> {};

TEST_P(ConjugatedSearchFailureTest, EndsTheSolveAndLeavesLaterOutputsUnchanged) {
  const FailCase& c = GetParam();
  ws.run.DriverAngle = 30;
  gear.SolveGear(ws);
  ASSERT_FALSE(ws.run.ErrorFlag);
  constexpr float kMark = 1234.5f;
  ws.pivots.H[c.notReached] = kMark;
  ws.pivots.H[kCentValveDrive] = kMark;
  ws.pivots.H[kLeftSpindleJoint] = kMark;
  ws.out.CentValveTravel = kMark;
  ws.out.FrontSteamTravel = kMark;
  const float before = ws.pivots.H[c.lastWritten];

  SetDimension(ws, c.id, c.value);
  ws.run.DriverAngle = 40;
  gear.SolveGear(ws);
  EXPECT_TRUE(ws.run.ErrorFlag);
  EXPECT_FLOAT_EQ(ws.run.SearchStep, ws.run.SearchTolerance - 1);
  EXPECT_NE(ws.pivots.H[c.lastWritten], before);
  EXPECT_EQ(ws.pivots.H[c.notReached], kMark);
  EXPECT_EQ(ws.pivots.H[kCentValveDrive], kMark);
  EXPECT_EQ(ws.pivots.H[kLeftSpindleJoint], kMark);
  EXPECT_EQ(ws.out.CentValveTravel, kMark);
  EXPECT_EQ(ws.out.FrontSteamTravel, kMark);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, ConjugatedSearchFailureTest,
    ::testing::Values(
        // A link crank far longer than the rod can reach: the right link-crank search runs out.
        FailCase{"LinkCrankSearch", kLinkCrankVert, 1000, kRightCrosshead, kRightLinkCentre},
        // No slot radius: the die can never reach the slot and the right die search runs out.
        FailCase{"DieSearch", kLinkRadius, 0, kRightLinkCentre, kLeftCrankPin}),
    [](const auto& test) { return std::string(test.param.name); });

// Zero, negative and not-a-number dimensions: the solve, valve model, mapping and outlines
// always finish; the sanitizers catch any undefined behaviour on the way.
TEST_F(ConjugatedSolverTest, DegenerateDimensionsNeverCrashOrHang) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (auto table : {gear.FrameDimensions(), gear.CylinderDimensions()}) {
    for (const DimensionInfo& d : table) {
      for (float value : {0.0f, -1.0f, -50.0f, nan}) {
        SCOPED_TRACE(::testing::Message() << d.field << " = " << value);
        StartUp(ws);
        SetDimension(ws, d.id, value);
        gear.MidGearPosition(ws);
        for (char cyl : {'R', 'C', 'L'}) {
          ws.run.SelectedCylinder = cyl;
          for (float angle : {0.0f, 90.0f, 200.0f}) {
            ws.run.DriverAngle = angle;
            SolveAndMap(ws);
          }
        }
        for (int i = 0; i < ws.pivots.count; ++i) {
          EXPECT_LE(std::abs(ws.pivots.X[i]), kScreenLimit);
          EXPECT_LE(std::abs(ws.pivots.Y[i]), kScreenLimit);
        }
      }
    }
  }
}

}  // namespace
}  // namespace gearsim
