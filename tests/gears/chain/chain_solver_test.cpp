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
  // Shown when a length check fails, so the gear letter and the part are readable without looking
  // up pivot numbers.
  const char* name;
  // Indices into the pivot table; the member's length is the distance between these two pivots
  // after a solve.
  int a, b;
  // A non-zero id has the nominal length read from the dimension itself. Since 0 means "no
  // dimension", a dimension numbered 0 could not be listed here by id.
  int id;  // 0: use `length` below
  double length = 0;
};

// Pairs each rod, lever arm and link with the pivots at its ends. The table holds no positions, so
// one copy serves a whole revolution, but the computed lengths (cranks, reverse arm) are fixed at
// the call: build it again after changing a dimension. The outside gears share some dimensions,
// such as the main rod, while others, such as the eccentric rods, have one for each side.
std::vector<Member> Members(const Workspace& ws) {
  // Widened to double so that halving the stroke and the hypot below add no float rounding to the
  // expected length.
  const auto d = [&](int id) { return static_cast<double>(GetDimension(ws, id)); };
  return {
      {"R main rod", kRightCrankPin, kRightCrosshead, kOutsideMainRod},
      {"C main rod", kCentCrankPin, kCentCrosshead, kCentMainRod},
      {"L main rod", kLeftCrankPin, kLeftCrosshead, kOutsideMainRod},
      {"R crank", kDriverAxle, kRightCrankPin, 0, d(kStroke) / 2},
      {"C crank", kCentDriverAxle, kCentCrankPin, 0, d(kStroke) / 2},
      {"L crank", kLeftDriverAxle, kLeftCrankPin, 0, d(kStroke) / 2},
      {"R eccentric rod", kRightEccCrankPin, kRightLinkTail, kRightEccenRod},
      {"C eccentric rod", kCentEccCrankPin, kCentLinkTail, kCentEccenRod},
      {"L eccentric rod", kLeftEccCrankPin, kLeftLinkTail, kLeftEccenRod},
      {"R rod extension", kRightEccCrankPin, kRightEccRodLowEnd, kEccenRodLowExten},
      {"C rod extension", kCentEccCrankPin, kCentEccRodLowEnd, kEccenRodLowExten},
      {"L rod extension", kLeftEccCrankPin, kLeftEccRodLowEnd, kEccenRodLowExten},
      {"R union link", kRightEccRodLowEnd, kRightLeverFoot, kRightUnionLink},
      {"C union link", kCentEccRodLowEnd, kCentLeverFoot, kCentUnionLink},
      {"L union link", kLeftEccRodLowEnd, kLeftLeverFoot, kLeftUnionLink},
      {"R lever lower", kRightPlungerJoint, kRightLeverFoot, kCombinLeverLower},
      {"C lever lower", kCentPlungerJoint, kCentLeverFoot, kCombinLeverLower},
      {"L lever lower", kLeftPlungerJoint, kLeftLeverFoot, kCombinLeverLower},
      {"R lever upper", kRightPlungerJoint, kRightLeverTop, kCombinLeverUpper},
      {"C lever upper", kCentPlungerJoint, kCentLeverTop, kCombinLeverUpper},
      {"L lever upper", kLeftPlungerJoint, kLeftLeverTop, kCombinLeverUpper},
      {"R radius rod", kRightLeverTop, kRightDie, kRadiusRod},
      {"C radius rod", kCentLeverTop, kCentDie, kRadiusRod},
      {"L radius rod", kLeftLeverTop, kLeftDie, kRadiusRod},
      {"R radius rod exten", kRightDie, kRightRadiusRodTail, kRadiusRodExten},
      {"R plunger", kRightPlungerJoint, kRightPlungerFront, kValvePlunger},
      {"C plunger", kCentPlungerJoint, kCentPlungerFront, kValvePlunger},
      {"L plunger", kLeftPlungerJoint, kLeftPlungerFront, kValvePlunger},
      {"R valve rod", kRightPlungerFront, kRightRockerLower, kRightValveRod},
      {"C valve rod", kCentPlungerFront, kCentRockerLower, kCentValveRod},
      {"L valve rod", kLeftPlungerFront, kLeftRockerLower, kLeftValveRod},
      {"R rocker lower", kRightRockerPivot, kRightRockerLower, kOutsideValveRockerLower},
      {"C rocker lower", kCentRockerPivot, kCentRockerLower, kCentValveRockerLower},
      {"L rocker lower", kLeftRockerPivot, kLeftRockerLower, kOutsideValveRockerLower},
      {"R rocker upper", kRightRockerPivot, kRightRockerUpper, kValveRockerUpper},
      {"C rocker upper", kCentRockerPivot, kCentRockerUpper, kValveRockerUpper},
      {"L rocker upper", kLeftRockerPivot, kLeftRockerUpper, kValveRockerUpper},
      {"R valve link", kRightRockerUpper, kRightValveDrive, kRightValveLink},
      {"C valve link", kCentRockerUpper, kCentValveDrive, kCentValveLink},
      {"L valve link", kLeftRockerUpper, kLeftValveDrive, kLeftValveLink},
      {"lift arm", kReverseArmPivot, kLiftArmEnd, kReverseLiftArm},
      {"reverse arm", kReverseArmPivot, kReverseArmEnd, 0,
       std::hypot(d(kReverseArmVert), d(kReverseArmBackSet))},
      {"R link slot", kRightLinkPivot, kRightLinkCentre, kExpanLinkRadius},
      {"C link slot", kCentLinkPivot, kCentLinkCentre, kExpanLinkRadius},
      {"L link slot", kLeftLinkPivot, kLeftLinkCentre, kExpanLinkRadius},
  };
}

// Distance of a pivot from the line through the axle pivot at angle gamma, offset `rise` up.
double OffLine(const Workspace& ws, int pivot, int axle, double gamma, double rise) {
  // Turns the offset from the axle into a signed distance square to the line. A point t along the
  // line has h = t cos(gamma) and v = t sin(gamma), which cancel to 0. With gamma = 0 the result
  // is simply the height above the line, v. The rise is taken off vertically first, so it counts
  // only as rise x cos(gamma) square to the line.
  const double h = ws.pivots.H[pivot] - ws.pivots.H[axle];
  const double v = ws.pivots.V[pivot] - ws.pivots.V[axle] - rise;
  return -h * std::sin(gamma) + v * std::cos(gamma);
}

// The parameter is an index into RevArmSet, so each instance runs the same revolution with the
// reverse arm in another stored position.
class ChainInvariantTest : public ChainGearTest, public ::testing::WithParamInterface<int> {};

// Slot 1 is mid gear, 2 and 3 the two normal full gears.
TEST_P(ChainInvariantTest, EveryMemberKeepsItsLengthOverARevolution) {
  // Must be set before the first solve, as every angle below is solved for this arm position.
  ws.run.RevArmPos = ws.run.RevArmSet[static_cast<std::size_t>(GetParam())];
  const std::vector<Member> members = Members(ws);
  const double go = Deg(Dim(kOutsideCylAngle)), gc = Deg(Dim(kCentCylAngle));
  const double vcl = Dim(kValveClToCylCl);
  // Steps of 5 degrees give 72 solves, from 0 to 355; 360 would only repeat 0.
  for (int angle = 0; angle < 360; angle += 5) {
    SCOPED_TRACE("driver angle " + std::to_string(angle));
    SolveAt(static_cast<float>(angle));
    // Checked before the lengths: a solve that stops early leaves later pivots where the previous
    // angle put them, and those old positions could still have the right lengths.
    EXPECT_FALSE(ws.run.ErrorFlag);
    for (const Member& m : members) {
      const double want = m.id ? static_cast<double>(Dim(m.id)) : m.length;
      // The pivots are stored as floats and pass through several solved joints, so the lengths
      // agree only to a small absolute tolerance.
      EXPECT_NEAR(Dist(m.a, m.b), want, 2e-4) << m.name;
    }
    // Crossheads on their cylinder lines through the driving axles.
    EXPECT_NEAR(OffLine(ws, kRightCrosshead, kDriverAxle, go, 0), 0, 2e-4);
    // The centre cylinder has its own inclination, gc; the left one shares go with the right.
    EXPECT_NEAR(OffLine(ws, kCentCrosshead, kCentDriverAxle, gc, 0), 0, 2e-4);
    EXPECT_NEAR(OffLine(ws, kLeftCrosshead, kLeftDriverAxle, go, 0), 0, 2e-4);
    // Valve drive points on the valve centre lines, ValveClToCylCl above the cylinder lines.
    EXPECT_NEAR(OffLine(ws, kRightValveDrive, kDriverAxle, go, vcl / std::cos(go)), 0, 2e-4);
    // The valve line lies ValveClToCylCl from the cylinder line measured square to it, while
    // OffLine takes a vertical rise. Dividing by the cosine converts one into the other, and
    // OffLine's own cosine cancels it again.
    EXPECT_NEAR(OffLine(ws, kCentValveDrive, kCentDriverAxle, gc, vcl / std::cos(gc)), 0, 2e-4);
    EXPECT_NEAR(OffLine(ws, kLeftValveDrive, kLeftDriverAxle, go, vcl / std::cos(go)), 0, 2e-4);
    // Dies on their link arcs: the last pass is one step of at most 5 x tolerance short.
    EXPECT_NEAR(Dist(kRightDie, kRightLinkCentre), Dim(kExpanLinkRadius), 5e-5);
    // The link slot members above hold the link pivot at this same radius from the link centre, so
    // die and pivot lie on one arc.
    EXPECT_NEAR(Dist(kCentDie, kCentLinkCentre), Dim(kExpanLinkRadius), 5e-5);
    EXPECT_NEAR(Dist(kLeftDie, kLeftLinkCentre), Dim(kExpanLinkRadius), 5e-5);
    // The search ends below its tolerance, so the next solve's clamps report.
    EXPECT_LE(ws.run.SearchStep, ws.run.SearchTolerance);
  }
}

// These are slot numbers, not arm positions; slot 0 is not run.
INSTANTIATE_TEST_SUITE_P(MidAndFullGears, ChainInvariantTest, ::testing::Values(1, 2, 3));

// No solve is made first, so the checks see the state that start-up leaves behind.
TEST_F(ChainGearTest, StartUpIsInMidGear) {
  const RunState& rs = ws.run;
  EXPECT_EQ(rs.RevArmPos, rs.RevArmCentre);
  EXPECT_EQ(ws.pivots.H[kReverseArmEnd], rs.RevArmCentre);
  EXPECT_EQ(rs.RevArmSet[1], rs.RevArmCentre);
  // Full gear is 0.4 of reverse arm travel on either side of mid gear, here about 1.527 forward
  // and 2.327 backward.
  EXPECT_FLOAT_EQ(rs.RevArmSet[2], rs.RevArmCentre - 0.4f);  // forward, minus first
  EXPECT_FLOAT_EQ(rs.RevArmSet[3], rs.RevArmCentre + 0.4f);
  for (std::size_t i = 4; i < rs.RevArmSet.size(); ++i) EXPECT_EQ(rs.RevArmSet[i], 0);
  // The geometric mid gear of the nominal gear, plus its 0.01 allowance.
  const double theta = std::atan((2.45 + 0.72 - 3.237) / 3.375);
  // Worked through: theta = atan(-0.067 / 3.375) = -0.01985, so the centre is 2.1 + 0.01727 -
  // 0.19996 + 0.01 = 1.9273.
  EXPECT_NEAR(rs.RevArmCentre, 2.1 - std::sin(theta) * 0.87 - std::cos(theta) * 0.2 + 0.01, 1e-6);
  EXPECT_NEAR(ws.pivots.H[kLiftArmEnd], 2.1 + 1.75, 1e-6);
  // Running it again gives the same centre; DriverAngle is untouched.
  ws.run.DriverAngle = 77;
  // A copy is needed because rs refers to the live run state and already shows the new centre
  // after the call.
  const float centre = rs.RevArmCentre;
  gear.MidGearPosition(ws);
  EXPECT_EQ(rs.RevArmCentre, centre);
  EXPECT_EQ(rs.DriverAngle, 77);
}

TEST_F(ChainGearTest, ValveEventsAtTheDeadCentres) {
  SolveAt(0);
  // A reference, so the checks after the second solve read the new record.
  const ValveRecord& r = ws.valves.cyl[kRightCyl];
  // Not exactly 0, because the inclined cylinder puts the crank slightly off its line at driver
  // angle 0. With a level cylinder the stroke runs from 0 to 640.
  EXPECT_NEAR(r.PistonPos, 0.109, 0.0005);
  EXPECT_NEAR(r.FrontSteam, 0.0131, 0.00005);  // the lead
  // The four openings come from one valve displacement of 0.2161. With no exhaust clearance the
  // exhaust edges read -0.2161 and +0.2161; the steam edges lose the 0.203 lap, giving 0.2161 -
  // 0.203 = 0.0131 in front and -0.2161 - 0.203 = -0.4191 at the rear.
  EXPECT_NEAR(r.FrontExhaust, -0.2161, 0.00005);
  EXPECT_NEAR(r.RearSteam, -0.4191, 0.00005);
  EXPECT_NEAR(r.RearExhaust, 0.2161, 0.00005);
  SolveAt(180);
  EXPECT_NEAR(r.PistonPos, 639.91, 0.005);
  EXPECT_NEAR(r.RearSteam, 0.0132, 0.00005);
  EXPECT_FALSE(ws.run.ErrorFlag);
}

TEST_F(ChainGearTest, NominalThresholdsAndLaps) {
  // The Sel values follow this letter, so it has to be chosen before the solve.
  ws.run.SelectedCylinder = 'R';
  SolveAt(30);
  const GearOutputs& o = ws.out;
  EXPECT_NEAR(o.FrontExhaustTravel, 0, 1e-6);  // line and line exhaust
  EXPECT_NEAR(o.RearExhaustTravel, 0, 1e-6);
  EXPECT_NEAR(o.FrontSteamTravel, -0.203, 1e-6);
  EXPECT_NEAR(o.RearSteamTravel, -0.203, 1e-6);
  // Full opening lies a further 0.203 beyond the point where steam is first admitted: -0.203 -
  // 0.203 = -0.406.
  EXPECT_NEAR(o.FrontFullTravel, -0.406, 1e-6);
  EXPECT_NEAR(o.RearFullTravel, -0.406, 1e-6);
  // The laps are the steam thresholds with the sign reversed.
  EXPECT_NEAR(o.FrontSteamLap, 0.203, 1e-6);
  EXPECT_NEAR(o.RearSteamLap, 0.203, 1e-6);
  EXPECT_NEAR(o.FrontExhaustClearance, 0, 1e-6);
  // The bases make the selected openings of the valve model.
  const ValveRecord& r = ws.valves.cyl[kRightCyl];
  // Moving the valve opens one end as it closes the other, so the drive position is added for the
  // rear and subtracted for the front. The two steam openings therefore always add up to the sum
  // of the bases, -0.406 on this gear: 0.0131 - 0.4191 at the front dead centre.
  EXPECT_NEAR(o.SelValveDrivePos + o.SelRearSteamBase, r.RearSteam, 1e-5);
  EXPECT_NEAR(o.SelFrontSteamBase - o.SelValveDrivePos, r.FrontSteam, 1e-5);
}

TEST_F(ChainGearTest, SelectedCylinderFollowsTheCentreGear) {
  ws.run.SelectedCylinder = 'C';
  SolveAt(40);
  EXPECT_EQ(ws.out.SelValveTravel, ws.out.CentValveTravel);
  // The position is measured along the inclined valve line, so the horizontal coordinate is
  // divided by the cosine of the cylinder angle.
  EXPECT_NEAR(ws.out.SelValveDrivePos,
              ws.pivots.H[kCentValveDrive] / std::cos(Deg(Dim(kCentCylAngle))), 1e-5);
  const ValveRecord& c = ws.valves.cyl[kCentCyl];
  EXPECT_NEAR(ws.out.SelFrontSteamBase - ws.out.SelValveDrivePos, c.FrontSteam, 1e-5);
  // Any other letter leaves the selected values as they were.
  const float before = ws.out.SelValveTravel;
  // The angle changes along with the letter, so a travel that was still being refreshed would show
  // up as a difference.
  ws.run.SelectedCylinder = 'X';
  SolveAt(200);
  EXPECT_EQ(ws.out.SelValveTravel, before);
}

// The crank on the cylinder line: the law of sines degenerates and the rod lies in line.
TEST_F(ChainGearTest, CrossheadWithTheCrankOnTheCylinderLine) {
  // A level cylinder makes driver angles 0 and 180 the exact dead centres, with crank and rod in
  // one straight line.
  SetDimension(ws, kOutsideCylAngle, 0);
  const float rod = Dim(kOutsideMainRod), r = Dim(kStroke) / 2;
  SolveAt(0);
  // The crank points at the cylinder, so its radius adds to the rod; at 180 it points away and is
  // subtracted. The two positions are one stroke, 2r, apart.
  EXPECT_NEAR(ws.pivots.H[kRightCrosshead], rod + r, 1e-5);
  EXPECT_NEAR(ws.pivots.V[kRightCrosshead], 0, 1e-6);
  SolveAt(180);
  EXPECT_NEAR(ws.pivots.H[kRightCrosshead], rod - r, 1e-5);
}

TEST_F(ChainGearTest, ShiftedPivotsFollowTheShownOffsets) {
  // The two offsets differ in size and sign, so a gear shifted by the other one's offset fails.
  // They are set before the solve, which places the shifted pivots.
  ws.run.CentGearShownOffset = 1.25f;
  ws.run.LeftGearShownOffset = -3;
  SolveAt(10);
  // The element type of the list is deduced from the first row, so that row has to keep its
  // explicit std::tuple.
  for (auto [right, shifted, off] : {std::tuple{kCrankSprocket, kCentCrankSprocket, 1.25f},
                                     {kRightLinkPivot, kCentLinkPivot, 1.25f},
                                     {kLiftArmEnd, kCentLiftArmEnd, 1.25f},
                                     {kReverseArmPivot, kCentReverseArmPivot, 1.25f},
                                     {kDriverAxle, kCentDriverAxle, 1.25f},
                                     {kCrankSprocket, kLeftCrankSprocket, -3.0f},
                                     {kRightLinkPivot, kLeftLinkPivot, -3.0f},
                                     {kLiftArmEnd, kLeftLiftArmEnd, -3.0f},
                                     {kReverseArmPivot, kLeftReverseArmPivot, -3.0f},
                                     {kDriverAxle, kLeftDriverAxle, -3.0f},
                                     {kRightRockerPivot, kLeftRockerPivot, -3.0f}}) {
    // The horizontal position is expected to be an exact copy; the height has an offset added in
    // float and may differ by rounding.
    EXPECT_EQ(ws.pivots.H[shifted], ws.pivots.H[right]) << shifted;
    EXPECT_FLOAT_EQ(ws.pivots.V[shifted], ws.pivots.V[right] + off) << shifted;
  }
  // Only the heights of the plunger fronts are compared, since each plunger slides horizontally
  // with its own gear.
  EXPECT_FLOAT_EQ(ws.pivots.V[kCentPlungerFront], ws.pivots.V[kRightPlungerFront] + 1.25f);
  EXPECT_FLOAT_EQ(ws.pivots.V[kLeftPlungerFront], ws.pivots.V[kRightPlungerFront] - 3.0f);
}

TEST_F(ChainGearTest, RegistryAndResets) {
  // Written as plain numbers on purpose of the check: they pin the numbering itself, which a named
  // constant would follow if it moved. 80 and -1 lie just outside the range and give an empty
  // name.
  EXPECT_EQ(gear.PivotName(41), "CentDie");
  EXPECT_EQ(gear.PivotName(64), "LeftDie");
  EXPECT_EQ(gear.PivotName(79), "Chain2Marker");
  EXPECT_EQ(gear.PivotName(80), "");
  EXPECT_EQ(gear.PivotName(-1), "");
  // The pivot-stored frame dimensions come back with the reset; mid gear does not move.
  const std::vector<int> ids{kPlungerGuideVert,   kCrankSprocketPivHorz, kCrankSprocketPivVert,
                             kMidSprocketPivHorz, kExpanLinkPivVert,     kReverseArmPivHorz,
                             kRadiusRod};
  std::vector<float> before;
  for (int id : ids) before.push_back(Dim(id));
  // A full copy, because several of the dimensions written below live in the pivot table itself.
  const PivotTable pivotsBefore = ws.pivots;
  const float offset = ws.run.CentGearShownOffset;
  for (int id : ids) SetDimension(ws, id, 9.5f);
  ws.run.CentGearShownOffset = 0;
  // Read after the dimensions are overwritten and before the reset, so the comparison at the end
  // covers the reset alone.
  const float centre = ws.run.RevArmCentre;
  gear.ResetFrameDimensions(ws);
  EXPECT_EQ(ws.pivots.V[kRightPlungerFront], pivotsBefore.V[kRightPlungerFront]);
  EXPECT_EQ(ws.pivots.H[kCrankSprocket], pivotsBefore.H[kCrankSprocket]);
  EXPECT_EQ(ws.pivots.V[kCrankSprocket], pivotsBefore.V[kCrankSprocket]);
  EXPECT_EQ(ws.pivots.H[kMidSprocket], pivotsBefore.H[kMidSprocket]);
  EXPECT_EQ(ws.pivots.V[kRightLinkPivot], pivotsBefore.V[kRightLinkPivot]);
  EXPECT_EQ(ws.pivots.H[kReverseArmPivot], pivotsBefore.H[kReverseArmPivot]);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Dim(ids[i]), before[i]) << ids[i];
  EXPECT_EQ(ws.run.CentGearShownOffset, offset);
  EXPECT_EQ(ws.run.RevArmCentre, centre);
}

TEST_F(ChainGearTest, EnteringADrawingOffsetShowsIt) {
  // Copied before the write, so the next check can tell that SetDimension left the shown offset
  // alone.
  const float shown = ws.run.CentGearShownOffset;
  SetDimension(ws, kCentGearVertOffset, 4);
  EXPECT_EQ(ws.run.CentGearShownOffset, shown);  // a bare write (undo, file) shows nothing
  // Showing an offset takes two steps: SetDimension stores the value, then DimensionEntered
  // carries it to the shown offset of that gear.
  gear.DimensionEntered(ws, kCentGearVertOffset);
  EXPECT_EQ(ws.run.CentGearShownOffset, 4.0f);
  SetDimension(ws, kLeftGearVertOffset, 7);
  gear.DimensionEntered(ws, kLeftGearVertOffset);
  EXPECT_EQ(ws.run.LeftGearShownOffset, 7.0f);
}

}  // namespace
}  // namespace gearsim::testing
