// The conjugated gear's registry and start-up state, mid gear, valve events and outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "gears/conjugated/conjugated_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/dimension_entry.h"
#include "model/workspace.h"

namespace gearsim {
namespace {

using namespace conjugated;

// Each test gets its own gear and a workspace already started up, so a test may overwrite
// dimensions, pivots or run state without restoring them for the next.
class ConjugatedModelTest : public ::testing::Test {
 protected:
  ConjugatedModelTest() { StartUp(ws); }
  float Dim(int id) const { return GetDimension(ws, id); }

  // The gear must stay declared before the workspace: members are built in declaration order and
  // destroyed in reverse, and the workspace is built from the gear and reaches it through its own
  // gear pointer.
  ConjugatedGear gear;
  Workspace ws{gear};
};

TEST_F(ConjugatedModelTest, RegistryRunsInIdOrderWithPivotStoredDimensions) {
  const auto frame = gear.FrameDimensions();
  const auto cylinder = gear.CylinderDimensions();
  ASSERT_EQ(frame.size(), 29u);
  ASSERT_EQ(cylinder.size(), 27u);
  // Later lookups index the tables by id, which holds only while the ids have no gaps: frame ids 1
  // to 29 sit at id - 1, cylinder ids 101 to 127 at id - 101.
  for (std::size_t i = 0; i < frame.size(); ++i) EXPECT_EQ(frame[i].id, static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < cylinder.size(); ++i)
    EXPECT_EQ(cylinder[i].id, static_cast<int>(i) + 101);
  EXPECT_EQ(frame[kRevArmToCentNorm - 1].variableName, "");
  EXPECT_EQ(frame[kReverseArmVert - 1].variableName, "Reverse Arm  Vert");
  EXPECT_EQ(cylinder[kValveEndWidthFront - 101].variableName, "Valve End Width  Front");
  EXPECT_EQ(gear.RevArmToCentNormId(), kRevArmToCentNorm);
  EXPECT_EQ(gear.RevArmToCentMaxId(), kRevArmToCentMax);

  // Pivot-stored dimensions live in the pivot table, and a frame reset restores them without
  // moving mid gear.
  struct Stored {
    int id, pivot;
    bool horizontal;
  };
  // A full copy, not a reference, so it still holds the start-up values after the loop below
  // writes 1.5 into four of the slots.
  const PivotTable before = ws.pivots;
  for (const Stored s : {Stored{kReverseArmPivVert, kReverseArmPivot, false},
                         Stored{kReverseArmPivHorz, kReverseArmPivot, true},
                         Stored{kLinkCentrePivVert, kLinkPivot, false},
                         Stored{kLinkCentrePivHorz, kLinkPivot, true}}) {
    // Bound by reference to the pivot table itself, so the second check sees what SetDimension
    // wrote there; a copy would still show the nominal value.
    const float& slot = s.horizontal ? ws.pivots.H[s.pivot] : ws.pivots.V[s.pivot];
    EXPECT_EQ(slot, FindDimension(frame, s.id)->nominal);
    SetDimension(ws, s.id, 1.5f);
    EXPECT_EQ(slot, 1.5f);
  }
  // Read after the pivots were overwritten, so the comparison below concerns the reset alone.
  const float centre = ws.run.RevArmCentre;
  gear.ResetFrameDimensions(ws);
  EXPECT_EQ(ws.pivots.V[kReverseArmPivot], before.V[kReverseArmPivot]);
  EXPECT_EQ(ws.pivots.H[kLinkPivot], before.H[kLinkPivot]);
  EXPECT_EQ(ws.run.RevArmCentre, centre);

  SetDimension(ws, kLever12PivotHorz, 3);
  // Written straight into the table, not through a dimension. The joint's height comes from the
  // valve centre line dimension, so the cylinder reset has to put it back as well.
  ws.pivots.V[kRightSpindleJoint] = 0;
  gear.ResetCylinderDimensions(ws);
  EXPECT_EQ(ws.pivots.H[kLever12Pivot], before.H[kLever12Pivot]);
  EXPECT_EQ(ws.pivots.V[kRightSpindleJoint], before.V[kRightSpindleJoint]);
}

TEST_F(ConjugatedModelTest, PivotNamesCoverTheFiftyPivots) {
  // Valid indexes run from 0 to 49; one step outside either end gives an empty name.
  EXPECT_EQ(gear.PivotCount(), 50);
  EXPECT_EQ(gear.PivotName(4), "RightSpindleJoint");
  EXPECT_EQ(gear.PivotName(18), "ReachRodEnd");
  EXPECT_EQ(gear.PivotName(24), "LeftSpindleJoint");
  EXPECT_EQ(gear.PivotName(49), "LongLinkUpper");
  EXPECT_EQ(gear.PivotName(50), "");
  EXPECT_EQ(gear.PivotName(-1), "");
}

TEST_F(ConjugatedModelTest, StartUpIsAtMidGearWithForwardFirst) {
  EXPECT_EQ(ws.run.SearchTolerance, 0.0001f);
  EXPECT_EQ(ws.pivots.count, 50);
  const float c = ws.run.RevArmCentre;
  EXPECT_EQ(ws.run.RevArmPos, c);
  EXPECT_EQ(ws.run.RevArmSet[1], c);
  // With a forward sense of 1, forward lies on the positive side of mid gear, so slot 2 is forward
  // and slot 3 its mirror image. The unused slots 4 to 9 stay zero.
  EXPECT_FLOAT_EQ(ws.run.RevArmSet[2], c + 0.9f);
  EXPECT_FLOAT_EQ(ws.run.RevArmSet[3], c - 0.9f);
  for (int i = 4; i <= 9; ++i) EXPECT_EQ(ws.run.RevArmSet[static_cast<std::size_t>(i)], 0);
  EXPECT_EQ(gear.ForwardSense(), 1);
  EXPECT_EQ(ws.view.current.ViewScale, 18);
  EXPECT_EQ(ws.view.current.ViewXOffset, 89);
  EXPECT_EQ(ws.view.current.ViewYOffset, 390);
}

TEST_F(ConjugatedModelTest, MidGearFollowsTheDimensionsAndLeavesTheDriverAngle) {
  const float nominal = ws.run.RevArmCentre;
  // An arbitrary angle away from zero, so a mid gear search that turned the driver and did not put
  // it back would show.
  ws.run.DriverAngle = 123;
  gear.MidGearPosition(ws);
  EXPECT_EQ(ws.run.RevArmCentre, nominal);
  EXPECT_EQ(ws.run.DriverAngle, 123);

  // Moving the link and reverse arm pivots forward together moves mid gear by the same amount.
  SetDimension(ws, kReverseArmPivHorz, Dim(kReverseArmPivHorz) + 0.5f);
  SetDimension(ws, kLinkCentrePivHorz, Dim(kLinkCentrePivHorz) + 0.5f);
  // Cleared so that the equality below can hold only if MidGearPosition sets the arm position
  // along with the centre.
  ws.run.RevArmPos = 0;
  gear.MidGearPosition(ws);
  EXPECT_NEAR(ws.run.RevArmCentre, nominal + 0.5f, 1e-5);
  EXPECT_EQ(ws.run.RevArmPos, ws.run.RevArmCentre);

  // A zero radius rod or lifting arm has no mid gear: the previous one stays.
  const float kept = ws.run.RevArmCentre;
  for (int id : {kRadiusRodLength, kLiftingArmLength}) {
    StartUp(ws);
    // StartUp sets a centre of its own, so the kept one is put back after it. It lies about 0.5
    // from nominal, which tells a centre left alone from one worked out afresh.
    ws.run.RevArmCentre = kept;
    SetDimension(ws, id, 0);
    gear.MidGearPosition(ws);
    EXPECT_EQ(ws.run.RevArmCentre, kept) << id;
  }
}

TEST_F(ConjugatedModelTest, ValveEventsAreInsideAdmissionOpenings) {
  for (float angle : {0.0f, 75.0f, 180.0f, 290.0f}) {
    SCOPED_TRACE(angle);
    ws.run.DriverAngle = angle;
    for (char cyl : {'R', 'C', 'L'}) {
      // Selected before the solve, because the Sel outputs and the kSelCyl record checked below
      // follow this letter.
      ws.run.SelectedCylinder = cyl;
      gear.SolveGear(ws);
      gear.ComputeValveEvents(ws);
      const int c = CylinderOf(cyl);
      const ValveRecord& v = ws.valves.cyl[static_cast<std::size_t>(c)];
      const float travel = cyl == 'R'   ? ws.out.RightValveTravel
                           : cyl == 'C' ? ws.out.CentValveTravel
                                        : ws.out.LeftValveTravel;
      // The valve must travel this far from its centre before a steam port starts to open. With a
      // lap of 1.5 and a travel of 2, the front opening is 0.5 and the rear one -3.5, that is,
      // shut.
      const float lap = Dim(kValveBoreCtrToPort) - Dim(kValveCtrToInsideEnd);
      EXPECT_NEAR(v.FrontSteam, travel - lap, 1e-5);
      EXPECT_NEAR(v.RearSteam, -travel - lap, 1e-5);
      EXPECT_NEAR(v.FrontExhaust, ws.out.FrontExhaustTravel - travel, 1e-5);
      EXPECT_NEAR(v.RearExhaust, travel + ws.out.RearExhaustTravel, 1e-5);
      // The diagrams rebuild the openings from the selected drive point and bases.
      EXPECT_NEAR(ws.out.SelValveDrivePos + ws.out.SelFrontSteamBase, v.FrontSteam, 1e-4);
      // The drive point enters with the opposite sign here: movement that opens the front port
      // closes the rear one by the same amount.
      EXPECT_NEAR(ws.out.SelRearSteamBase - ws.out.SelValveDrivePos, v.RearSteam, 1e-4);
      // The selected record repeats the chosen cylinder's figures, hence exact equality and no
      // tolerance.
      const ValveRecord& sel = ws.valves.cyl[kSelCyl];
      EXPECT_EQ(sel.PistonPos, v.PistonPos);
      EXPECT_EQ(sel.FrontSteam, v.FrontSteam);
      EXPECT_EQ(sel.RearExhaust, v.RearExhaust);
    }
  }
}

TEST_F(ConjugatedModelTest, PistonPositionsFollowEachCrank) {
  // Each piston is at its front dead centre when its crank points at its cylinder.
  struct Case {
    int cylinder;
    float angle;
  };
  const float left = Dim(kLeftCrankAngle);
  // The centre cylinder is inclined, so its crank lines up with it at the crank angle less the
  // cylinder angle: 120 and 7 would give 113.
  const float centre = Dim(kCentCrankAngle) - Dim(kCentCylAngle);
  for (const Case c : {Case{kRightCyl, 0}, Case{kLeftCyl, left}, Case{kCentCyl, centre}}) {
    ws.run.DriverAngle = c.angle;
    gear.SolveGear(ws);
    gear.ComputeValveEvents(ws);
    EXPECT_NEAR(ws.valves.cyl[static_cast<std::size_t>(c.cylinder)].PistonPos, 0, 0.01);
    // Half a turn on, the piston is at the other end of its stroke, where the position reads 640.
    // The angle is passed on without wrapping at 360.
    ws.run.DriverAngle = c.angle + 180;
    gear.SolveGear(ws);
    gear.ComputeValveEvents(ws);
    EXPECT_NEAR(ws.valves.cyl[static_cast<std::size_t>(c.cylinder)].PistonPos, 640, 0.01);
  }
}

TEST_F(ConjugatedModelTest, OutlinesFollowTheCylindersPistonsAndValves) {
  ws.run.DriverAngle = 50;
  SetDimension(ws, kCentCylAngle, 0);
  SolveAndMap(ws);
  const ViewTransform& view = ws.view.current;
  const auto at = [&](double h, double v) { return MapToScreen(view, h, v); };
  // These references, like the view, follow the workspace, so after each later SolveAndMap they
  // show the new outline. The doubles below are copies and keep their first values.
  const auto& fixed = ws.outline.fixed;
  const auto& moving = ws.outline.moving;
  const double cbl = Dim(kCylBoreLength), cbd = Dim(kCylBoreDia);
  const double cyl = Dim(kCylCtrToDriverCtr), centCyl = Dim(kCentCylToDriverHorz);
  // The centre cylinder's heights are measured from its own axle, so this is added to each of
  // them.
  const double lift = ws.pivots.V[kCentDriverAxle];

  EXPECT_EQ(fixed[3], at(cyl - cbl / 2, cbd / 2));
  EXPECT_EQ(fixed[9],
            at(cyl + Dim(kValveBoreLength) / 2, Dim(kValveClToCylCl) + Dim(kValveBoreDia) / 2));
  // An upright centre cylinder: its corners come rear-lower, rear-upper, front-upper,
  // front-lower, with the ports on the lower wall.
  EXPECT_EQ(fixed[23], at(centCyl - cbl / 2, lift - cbd / 2));
  EXPECT_EQ(fixed[24], at(centCyl - cbl / 2, lift + cbd / 2));
  EXPECT_EQ(fixed[25], at(centCyl + cbl / 2, lift + cbd / 2));
  EXPECT_EQ(fixed[26], at(centCyl + cbl / 2, lift - cbd / 2));
  EXPECT_EQ(fixed[35], at(centCyl - cbl / 2 + Dim(kCylSteamPortWidth), lift - cbd / 2));
  for (int k : {18, 19, 38, 46}) EXPECT_EQ(fixed[static_cast<std::size_t>(k)], ScreenPoint{}) << k;
  // The middle outer-wall points take the other port's width.
  SetDimension(ws, kValveBorePortWidthRear, 0.5f);
  SolveAndMap(ws);
  const double wallTop = Dim(kValveClToCylCl) + Dim(kValveBoreDia) / 2;
  EXPECT_EQ(fixed[11], at(cyl + 0.5, wallTop));
  EXPECT_EQ(fixed[13], at(cyl - Dim(kValveBorePortWidthFront), wallTop));
  EXPECT_EQ(fixed[31], at(centCyl + 0.5, wallTop + lift));

  const PivotTable& p = ws.pivots;
  // From the crosshead to the piston's front face: the rod to the piston's centre, then half the
  // piston's width.
  const double face = Dim(kPistonRodToPistonCtr) + Dim(kPistonWidth) / 2;
  const double inner = Dim(kValveCtrToInsideEnd);
  EXPECT_EQ(moving[0], at(p.H[kRightCrosshead] + face, p.V[kRightCrosshead]));
  EXPECT_EQ(moving[20], at(p.H[kLeftCrosshead] + face, p.V[kLeftCrosshead]));
  // The valve's outer front end lies ahead of the joint by the stem, the inner half length and the
  // end width: 10, 3 and 1 would put it 14 ahead.
  EXPECT_EQ(moving[5],
            at(p.H[kRightSpindleJoint] + Dim(kValveStem) + inner + Dim(kValveEndWidthFront),
               p.V[kRightSpindleJoint]));
  EXPECT_EQ(moving[40], at(p.H[kCentCrosshead] + Dim(kCentPistonRod) + Dim(kPistonWidth) / 2,
                           p.V[kCentCrosshead]));
  // The centre valve lies behind its drive point, so the same kind of lengths are subtracted to
  // reach its outer rear end.
  EXPECT_EQ(moving[45],
            at(p.H[kCentValveDrive] - Dim(kCentValveStem) - inner - Dim(kValveEndWidthRear),
               p.V[kCentValveDrive]));
  for (int k : {14, 19, 34, 39}) EXPECT_EQ(moving[static_cast<std::size_t>(k)], ScreenPoint{}) << k;

  // An inclined centre cylinder keeps its corners on the half-diagonal about its centre.
  SetDimension(ws, kCentCylAngle, 7.133f);
  SolveAndMap(ws);
  // Turning a rectangle about its centre keeps its corners at the same distance, so no rotated
  // corner need be worked out. A bore of 3 by 4 has a half-diagonal of 2.5, or 45 on screen at a
  // scale of 18.
  const double rho = std::hypot(cbl / 2, cbd / 2) * view.ViewScale;
  const ScreenPoint centrePx = at(centCyl, ws.out.CentCylCentreVert + lift);
  for (int k : {23, 24, 25, 26}) {
    const ScreenPoint c = fixed[static_cast<std::size_t>(k)];
    EXPECT_NEAR(std::hypot(c.x - centrePx.x, c.y - centrePx.y), rho, 1.5) << k;
  }
}

}  // namespace
}  // namespace gearsim

namespace gearsim {
namespace {

// Mid gear reads the valve centre line from the right spindle joint: an entered value must count at
// once, with no solve in between, as when gearsim applies its settings and recomputes mid gear.
TEST(ConjugatedEntryTest, EnteredValveCentreLineMovesMidGearWithoutASolve) {
  // One gear serves both workspaces, as the state lives in them. The first reaches mid gear
  // through a solve, the second straight from EnterDimension, and both must arrive at exactly the
  // same centre.
  ConjugatedGear gear;
  Workspace solved{gear};
  Workspace entered{gear};
  StartUp(solved);
  StartUp(entered);
  SetDimension(solved, conjugated::kValveClToCylCl, 2.6f);
  solved.gear->SolveGear(solved);
  solved.gear->MidGearPosition(solved);
  EnterDimension(entered, conjugated::kValveClToCylCl, 2.6f);
  entered.gear->MidGearPosition(entered);
  EXPECT_EQ(entered.pivots.V[conjugated::kRightSpindleJoint], 2.6f);
  EXPECT_EQ(entered.run.RevArmCentre, solved.run.RevArmCentre);
}

}  // namespace
}  // namespace gearsim
