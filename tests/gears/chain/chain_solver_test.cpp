// The chain-driven solver: the linkage keeps every length over whole revolutions in mid gear and
// both full gears, and the numeric cases worked out by hand hold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chain_fixture.h"

namespace gearsim::testing {
namespace {

using namespace chain;

// A rigid member between two pivots whose length is a dimension (or a fixed sum of them).
struct Member {
  const char* name;
  int a, b;
  int id;  // 0: use `length` below
  double length = 0;
};

std::vector<Member> Members(const Workspace& ws) {
  const auto d = [&](int id) { return static_cast<double>(GetDimension(ws, id)); };
  return {
      {"R main rod", 2, 3, kOutsideMainRod},
      {"C main rod", 27, 28, kCentMainRod},
      {"L main rod", 50, 51, kOutsideMainRod},
      {"R crank", 1, 2, 0, d(kStroke) / 2},
      {"C crank", 47, 27, 0, d(kStroke) / 2},
      {"L crank", 49, 50, 0, d(kStroke) / 2},
      {"R eccentric rod", 14, 15, kRightEccenRod},
      {"C eccentric rod", 39, 40, kCentEccenRod},
      {"L eccentric rod", 62, 63, kLeftEccenRod},
      {"R rod extension", 14, 23, kEccenRodLowExten},
      {"C rod extension", 39, 38, kEccenRodLowExten},
      {"L rod extension", 62, 61, kEccenRodLowExten},
      {"R union link", 23, 11, kRightUnionLink},
      {"C union link", 38, 36, kCentUnionLink},
      {"L union link", 61, 59, kLeftUnionLink},
      {"R lever lower", 10, 11, kCombinLeverLower},
      {"C lever lower", 35, 36, kCombinLeverLower},
      {"L lever lower", 58, 59, kCombinLeverLower},
      {"R lever upper", 10, 9, kCombinLeverUpper},
      {"C lever upper", 35, 34, kCombinLeverUpper},
      {"L lever upper", 58, 57, kCombinLeverUpper},
      {"R radius rod", 9, 16, kRadiusRod},
      {"C radius rod", 34, 41, kRadiusRod},
      {"L radius rod", 57, 64, kRadiusRod},
      {"R radius rod exten", 16, 24, kRadiusRodExten},
      {"R plunger", 10, 8, kValvePlunger},
      {"C plunger", 35, 33, kValvePlunger},
      {"L plunger", 58, 56, kValvePlunger},
      {"R valve rod", 8, 7, kRightValveRod},
      {"C valve rod", 33, 32, kCentValveRod},
      {"L valve rod", 56, 55, kLeftValveRod},
      {"R rocker lower", 6, 7, kOutsideValveRockerLower},
      {"C rocker lower", 31, 32, kCentValveRockerLower},
      {"L rocker lower", 54, 55, kOutsideValveRockerLower},
      {"R rocker upper", 6, 5, kValveRockerUpper},
      {"C rocker upper", 31, 30, kValveRockerUpper},
      {"L rocker upper", 54, 53, kValveRockerUpper},
      {"R valve link", 5, 4, kRightValveLink},
      {"C valve link", 30, 29, kCentValveLink},
      {"L valve link", 53, 52, kLeftValveLink},
      {"lift arm", 22, 21, kReverseLiftArm},
      {"reverse arm", 22, 18, 0, std::hypot(d(kReverseArmVert), d(kReverseArmBackSet))},
      {"R link slot", 17, 25, kExpanLinkRadius},
      {"C link slot", 42, 46, kExpanLinkRadius},
      {"L link slot", 65, 69, kExpanLinkRadius},
  };
}

// Distance of a pivot from the line through the axle pivot at angle gamma, offset `rise` up.
double OffLine(const Workspace& ws, int pivot, int axle, double gamma, double rise) {
  const double h = ws.pivots.H[pivot] - ws.pivots.H[axle];
  const double v = ws.pivots.V[pivot] - ws.pivots.V[axle] - rise;
  return -h * std::sin(gamma) + v * std::cos(gamma);
}

class ChainInvariantTest : public ChainGearTest, public ::testing::WithParamInterface<int> {};

// Slot 1 is mid gear, 2 and 3 the two normal full gears.
TEST_P(ChainInvariantTest, EveryMemberKeepsItsLengthOverARevolution) {
  ws.run.RevArmPos = ws.run.RevArmSet[static_cast<std::size_t>(GetParam())];
  const std::vector<Member> members = Members(ws);
  const double go = Deg(Dim(kOutsideCylAngle)), gc = Deg(Dim(kCentCylAngle));
  const double vcl = Dim(kValveClToCylCl);
  for (int angle = 0; angle < 360; angle += 5) {
    SCOPED_TRACE("driver angle " + std::to_string(angle));
    SolveAt(static_cast<float>(angle));
    EXPECT_FALSE(ws.run.ErrorFlag);
    for (const Member& m : members) {
      const double want = m.id ? static_cast<double>(Dim(m.id)) : m.length;
      EXPECT_NEAR(Dist(m.a, m.b), want, 2e-4) << m.name;
    }
    // Crossheads on their cylinder lines through the driving axles.
    EXPECT_NEAR(OffLine(ws, 3, 1, go, 0), 0, 2e-4);
    EXPECT_NEAR(OffLine(ws, 28, 47, gc, 0), 0, 2e-4);
    EXPECT_NEAR(OffLine(ws, 51, 49, go, 0), 0, 2e-4);
    // Valve drive points on the valve centre lines, ValveClToCylCl above the cylinder lines.
    EXPECT_NEAR(OffLine(ws, 4, 1, go, vcl / std::cos(go)), 0, 2e-4);
    EXPECT_NEAR(OffLine(ws, 29, 47, gc, vcl / std::cos(gc)), 0, 2e-4);
    EXPECT_NEAR(OffLine(ws, 52, 49, go, vcl / std::cos(go)), 0, 2e-4);
    // Dies on their link arcs: the last pass is one step of at most 5 x tolerance short.
    EXPECT_NEAR(Dist(16, 25), Dim(kExpanLinkRadius), 5e-5);
    EXPECT_NEAR(Dist(41, 46), Dim(kExpanLinkRadius), 5e-5);
    EXPECT_NEAR(Dist(64, 69), Dim(kExpanLinkRadius), 5e-5);
    // The search ends below its tolerance, so the next solve's clamps report.
    EXPECT_LE(ws.run.SearchStep, ws.run.SearchTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(MidAndFullGears, ChainInvariantTest, ::testing::Values(1, 2, 3));

TEST_F(ChainGearTest, StartUpIsInMidGear) {
  const RunState& rs = ws.run;
  EXPECT_EQ(rs.RevArmPos, rs.RevArmCentre);
  EXPECT_EQ(ws.pivots.H[18], rs.RevArmCentre);
  EXPECT_EQ(rs.RevArmSet[1], rs.RevArmCentre);
  EXPECT_FLOAT_EQ(rs.RevArmSet[2], rs.RevArmCentre - 0.4f);  // forward, minus first
  EXPECT_FLOAT_EQ(rs.RevArmSet[3], rs.RevArmCentre + 0.4f);
  for (std::size_t i = 4; i < rs.RevArmSet.size(); ++i) EXPECT_EQ(rs.RevArmSet[i], 0);
  // The geometric mid gear of the nominal gear, plus its 0.01 allowance.
  const double theta = std::atan((2.45 + 0.72 - 3.237) / 3.375);
  EXPECT_NEAR(rs.RevArmCentre, 2.1 - std::sin(theta) * 0.87 - std::cos(theta) * 0.2 + 0.01, 1e-6);
  EXPECT_NEAR(ws.pivots.H[21], 2.1 + 1.75, 1e-6);
  // Running it again gives the same centre; DriverAngle is untouched.
  ws.run.DriverAngle = 77;
  const float centre = rs.RevArmCentre;
  gear.MidGearPosition(ws);
  EXPECT_EQ(rs.RevArmCentre, centre);
  EXPECT_EQ(rs.DriverAngle, 77);
}

TEST_F(ChainGearTest, ValveEventsAtTheDeadCentres) {
  SolveAt(0);
  const ValveRecord& r = ws.valves.cyl[kRightCyl];
  EXPECT_NEAR(r.PistonPos, 0.109, 0.0005);
  EXPECT_NEAR(r.FrontSteam, 0.0131, 0.00005);  // the lead
  EXPECT_NEAR(r.FrontExhaust, -0.2161, 0.00005);
  EXPECT_NEAR(r.RearSteam, -0.4191, 0.00005);
  EXPECT_NEAR(r.RearExhaust, 0.2161, 0.00005);
  SolveAt(180);
  EXPECT_NEAR(r.PistonPos, 639.91, 0.005);
  EXPECT_NEAR(r.RearSteam, 0.0132, 0.00005);
  EXPECT_FALSE(ws.run.ErrorFlag);
}

TEST_F(ChainGearTest, NominalThresholdsAndLaps) {
  ws.run.SelectedCylinder = 'R';
  SolveAt(30);
  const GearOutputs& o = ws.out;
  EXPECT_NEAR(o.FrontExhaustTravel, 0, 1e-6);  // line and line exhaust
  EXPECT_NEAR(o.RearExhaustTravel, 0, 1e-6);
  EXPECT_NEAR(o.FrontSteamTravel, -0.203, 1e-6);
  EXPECT_NEAR(o.RearSteamTravel, -0.203, 1e-6);
  EXPECT_NEAR(o.FrontFullTravel, -0.406, 1e-6);
  EXPECT_NEAR(o.RearFullTravel, -0.406, 1e-6);
  EXPECT_NEAR(o.FrontSteamLap, 0.203, 1e-6);
  EXPECT_NEAR(o.RearSteamLap, 0.203, 1e-6);
  EXPECT_NEAR(o.FrontExhaustClearance, 0, 1e-6);
  // The bases make the selected openings of the valve model.
  const ValveRecord& r = ws.valves.cyl[kRightCyl];
  EXPECT_NEAR(o.SelValveDrivePos + o.SelRearSteamBase, r.RearSteam, 1e-5);
  EXPECT_NEAR(o.SelFrontSteamBase - o.SelValveDrivePos, r.FrontSteam, 1e-5);
}

TEST_F(ChainGearTest, SelectedCylinderFollowsTheCentreGear) {
  ws.run.SelectedCylinder = 'C';
  SolveAt(40);
  EXPECT_EQ(ws.out.SelValveTravel, ws.out.CentValveTravel);
  EXPECT_NEAR(ws.out.SelValveDrivePos, ws.pivots.H[29] / std::cos(Deg(Dim(kCentCylAngle))), 1e-5);
  const ValveRecord& c = ws.valves.cyl[kCentCyl];
  EXPECT_NEAR(ws.out.SelFrontSteamBase - ws.out.SelValveDrivePos, c.FrontSteam, 1e-5);
  // Any other letter leaves the selected values as they were.
  const float before = ws.out.SelValveTravel;
  ws.run.SelectedCylinder = 'X';
  SolveAt(200);
  EXPECT_EQ(ws.out.SelValveTravel, before);
}

// The crank on the cylinder line: the law of sines degenerates and the rod lies in line.
TEST_F(ChainGearTest, CrossheadWithTheCrankOnTheCylinderLine) {
  SetDimension(ws, kOutsideCylAngle, 0);
  const float rod = Dim(kOutsideMainRod), r = Dim(kStroke) / 2;
  SolveAt(0);
  EXPECT_NEAR(ws.pivots.H[3], rod + r, 1e-5);
  EXPECT_NEAR(ws.pivots.V[3], 0, 1e-6);
  SolveAt(180);
  EXPECT_NEAR(ws.pivots.H[3], rod - r, 1e-5);
}

TEST_F(ChainGearTest, ShiftedPivotsFollowTheShownOffsets) {
  ws.run.CentGearShownOffset = 1.25f;
  ws.run.LeftGearShownOffset = -3;
  SolveAt(10);
  for (auto [right, shifted, off] : {std::tuple{12, 37, 1.25f},
                                     {17, 42, 1.25f},
                                     {21, 43, 1.25f},
                                     {22, 44, 1.25f},
                                     {1, 47, 1.25f},
                                     {12, 60, -3.0f},
                                     {17, 65, -3.0f},
                                     {21, 66, -3.0f},
                                     {22, 67, -3.0f},
                                     {1, 49, -3.0f},
                                     {6, 54, -3.0f}}) {
    EXPECT_EQ(ws.pivots.H[shifted], ws.pivots.H[right]) << shifted;
    EXPECT_FLOAT_EQ(ws.pivots.V[shifted], ws.pivots.V[right] + off) << shifted;
  }
  EXPECT_FLOAT_EQ(ws.pivots.V[33], ws.pivots.V[8] + 1.25f);
  EXPECT_FLOAT_EQ(ws.pivots.V[56], ws.pivots.V[8] - 3.0f);
}

TEST_F(ChainGearTest, RegistryAndResets) {
  EXPECT_EQ(gear.PivotName(41), "CentDie");
  EXPECT_EQ(gear.PivotName(64), "LeftDie");
  EXPECT_EQ(gear.PivotName(79), "Chain2Marker");
  EXPECT_EQ(gear.PivotName(80), "");
  EXPECT_EQ(gear.PivotName(-1), "");
  // The pivot-stored frame dimensions come back with the reset; mid gear does not move.
  for (int id : {kPlungerGuideVert, kCrankSprocketPivHorz, kCrankSprocketPivVert,
                 kMidSprocketPivHorz, kExpanLinkPivVert, kReverseArmPivHorz, kRadiusRod})
    SetDimension(ws, id, 9.5f);
  ws.run.CentGearShownOffset = 0;
  const float centre = ws.run.RevArmCentre;
  gear.ResetFrameDimensions(ws);
  EXPECT_EQ(ws.pivots.V[8], 2.45f);
  EXPECT_EQ(ws.pivots.H[12], 4.7f);
  EXPECT_EQ(ws.pivots.V[12], -2.3f);
  EXPECT_EQ(ws.pivots.H[13], 5.92f);
  EXPECT_EQ(ws.pivots.V[17], 3.237f);
  EXPECT_EQ(ws.pivots.H[22], 2.1f);
  EXPECT_EQ(Dim(kRadiusRod), 3.375f);
  EXPECT_EQ(ws.run.CentGearShownOffset, 2.5f);
  EXPECT_EQ(ws.run.RevArmCentre, centre);
}

TEST_F(ChainGearTest, EnteringADrawingOffsetShowsIt) {
  SetDimension(ws, kCentGearVertOffset, 4);
  EXPECT_EQ(ws.run.CentGearShownOffset, 2.5f);  // a bare write (undo, file) shows nothing
  gear.DimensionEntered(ws, kCentGearVertOffset);
  EXPECT_EQ(ws.run.CentGearShownOffset, 4.0f);
  SetDimension(ws, kLeftGearVertOffset, 7);
  gear.DimensionEntered(ws, kLeftGearVertOffset);
  EXPECT_EQ(ws.run.LeftGearShownOffset, 7.0f);
}

}  // namespace
}  // namespace gearsim::testing
