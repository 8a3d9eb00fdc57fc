// The dynamic-variable register, the bars' step per click, the undo stack and the undo line, in
// both gears.
#include "model/dynamic_variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "support/gear_at_start.h"

namespace gearsim {
namespace {

struct Program : testing::GearAtStart {
  using GearAtStart::GearAtStart;
  DynamicVariableState& dv() { return ws->dynamic; }

  // A field left in a dimension dialog without typing: the dimension becomes slot 1.
  void Select(int id) {
    ASSERT_NE(FindDynamicField(*gear, id), nullptr) << id;
    SelectDynamicVariable(dv(), LookUpDimension(*gear, id)->variableName, id,
                          GetDimension(*ws, id));
  }
  // One click on the k-th bar: the change, the bar's reset to 0 and the end of the gesture.
  void Click(int slot, int position) {
    DynamicBarFocus(dv(), slot);
    DynamicBarChange(*ws, slot, position);
    DynamicBarChange(*ws, slot, 0);
    DynamicBarGestureEnd(dv(), slot);
  }
};

TEST(DynamicRegister, FiveSelectionsKeepTheLastFourNewestFirstAndARepeatStaysInPlace) {
  Program p("corvane");
  using namespace chain;
  for (int id : {kDriverDia, kStroke, kOutsideMainRod, kCentMainRod, kRadiusRod}) p.Select(id);
  const auto& s = p.dv().DynamicVariables;
  EXPECT_EQ(s[1].VariableId, kRadiusRod);
  EXPECT_EQ(s[2].VariableId, kCentMainRod);
  EXPECT_EQ(s[3].VariableId, kOutsideMainRod);
  EXPECT_EQ(s[4].VariableId, kStroke);
  EXPECT_EQ(s[1].label, "Radius Rod");

  SetDimension(*p.ws, kOutsideMainRod, 17.25f);
  p.Select(kOutsideMainRod);
  EXPECT_EQ(s[1].VariableId, kRadiusRod);
  EXPECT_EQ(s[3].VariableId, kOutsideMainRod);
  EXPECT_FLOAT_EQ(s[3].value, 17.25f);
  EXPECT_EQ(s[4].VariableId, kStroke);
}

TEST(DynamicRegister, EmptySlotsCarryThePlaceholderAndClearingEmptiesAllFive) {
  Program p("halvorn");
  EXPECT_EQ(std::string(kPlaceholderLabel), std::string(13, ' ') + "??");
  for (int k = 0; k <= 4; ++k) EXPECT_TRUE(SlotIsPlaceholder(p.dv(), k));
  p.Select(conjugated::kCentCrankAngle);
  EXPECT_FALSE(SlotIsPlaceholder(p.dv(), 1));
  EXPECT_TRUE(SlotIsPlaceholder(p.dv(), 2));
  ClearDynamicVariables(p.dv());
  for (int k = 0; k <= 4; ++k) {
    EXPECT_TRUE(SlotIsPlaceholder(p.dv(), k));
    EXPECT_EQ(p.dv().DynamicVariables[k].VariableId, 0);
  }
}

struct StepCase {
  const char* program;
  int id;
  int position;  // where one click from rest puts the bar
  double delta;
};

class DynamicStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(DynamicStep, OneClickMovesTheDimensionByItsStep) {
  const StepCase c = GetParam();
  Program p(c.program);
  p.Select(c.id);
  const float before = GetDimension(*p.ws, c.id);
  p.Click(1, c.position);
  const float after = GetDimension(*p.ws, c.id);
  EXPECT_NEAR(after - before, c.delta, 1e-5);
  EXPECT_FLOAT_EQ(p.dv().DynamicVariables[1].value, after);
  // The bar's history is back at rest, ready for the next click.
  EXPECT_EQ(p.dv().barHistory[1].p1, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, DynamicStep,
    ::testing::Values(
        // Lengths: an arrow click 0.001, a track click 0.01, a drag its distance / 1000.
        StepCase{"corvane", chain::kDriverDia, 1, 0.001},
        StepCase{"corvane", chain::kDriverDia, -1, -0.001},
        StepCase{"corvane", chain::kRadiusRod, 10, 0.01},
        StepCase{"corvane", chain::kRadiusRod, 50, 0.05},
        // an angle without a multiplier
        StepCase{"corvane", chain::kOutsideValveRockerLowerAng, 1, 0.001},
        StepCase{"corvane", chain::kCentMainCrankAng, 1, 0.01},
        StepCase{"corvane", chain::kLeftMainCrankAng, -10, -0.1},
        StepCase{"corvane", chain::kRightEccenCrankAng, 1, 0.01},
        StepCase{"corvane", chain::kCentEccenCrankAng, 1, 0.01},
        StepCase{"corvane", chain::kLeftEccenCrankAng, 1, 0.01},
        StepCase{"corvane", chain::kOutsideCylAngle, 1, 0.01},
        StepCase{"corvane", chain::kCentCylAngle, 10, 0.1},
        StepCase{"corvane", chain::kValveCtrToValveDrive, 1, 0.001},
        StepCase{"halvorn", conjugated::kDriverDia, 1, 0.001},
        StepCase{"halvorn", conjugated::kLeftCrankAngle, 1, 0.1},
        StepCase{"halvorn", conjugated::kCentCrankAngle, 1, 0.1},
        StepCase{"halvorn", conjugated::kCentCrankAngle, -10, -1.0},
        StepCase{"halvorn", conjugated::kCentCylAngle, 1, 0.01},
        StepCase{"halvorn", conjugated::kCentPistonRod, 10, 0.01}));

TEST(DynamicStep, PivotStoredDimensionsMoveTheirPivot) {
  Program c("corvane");
  c.Select(chain::kExpanLinkPivHorz);
  const float linkPivot = c.ws->pivots.H[chain::kRightLinkPivot];
  c.Click(1, 10);
  EXPECT_NEAR(c.ws->pivots.H[chain::kRightLinkPivot] - linkPivot, 0.01, 1e-5);

  Program h("halvorn");
  h.Select(conjugated::kLever12PivotHorz);
  const float leverPivot = h.ws->pivots.H[conjugated::kLever12Pivot];
  h.Click(1, 1);
  EXPECT_NEAR(h.ws->pivots.H[conjugated::kLever12Pivot] - leverPivot, 0.001, 1e-5);
}

TEST(DynamicStep, InertSlotsChangeNothing) {
  Program p("corvane");
  const DimensionSet dims = p.ws->dims;
  // An empty slot and a slot forced to hold a reverse-arm limit.
  p.Click(1, 10);
  p.dv().DynamicVariables[2] = DynSlot{"limit", chain::kRevArmToCentNorm, 0.4f};
  p.Click(2, 10);
  EXPECT_EQ(p.ws->dims.value, dims.value);
  EXPECT_FALSE(IsDynamicId(*p.gear, chain::kRevArmToCentNorm));
  EXPECT_FALSE(IsDynamicId(*p.gear, chain::kRevArmToCentMax));
  EXPECT_FALSE(IsDynamicId(*p.gear, 0));
}

// The drawn gears move with their offsets, both ways: each undo moves the gear back at once.
TEST(DynamicStep, GearOffsetsFollowTheBarAndItsUndo) {
  Program p("corvane");
  using chain::kCentGearVertOffset, chain::kLeftGearVertOffset;
  const float cent = GetDimension(*p.ws, kCentGearVertOffset);
  const float left = GetDimension(*p.ws, kLeftGearVertOffset);
  p.Select(kCentGearVertOffset);
  p.Select(kLeftGearVertOffset);
  p.Click(2, 10);  // slot 2 holds the centre gear's offset
  p.Click(1, 1);   // slot 1 the left gear's
  EXPECT_FLOAT_EQ(p.ws->run.CentGearShownOffset, GetDimension(*p.ws, kCentGearVertOffset));
  EXPECT_FLOAT_EQ(p.ws->run.LeftGearShownOffset, GetDimension(*p.ws, kLeftGearVertOffset));
  EXPECT_NE(p.ws->run.LeftGearShownOffset, left);
  PopUndo(*p.ws);
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, kLeftGearVertOffset), left);
  EXPECT_FLOAT_EQ(p.ws->run.LeftGearShownOffset, left);
  EXPECT_NE(p.ws->run.CentGearShownOffset, cent);
  PopUndo(*p.ws);
  EXPECT_FLOAT_EQ(p.ws->run.CentGearShownOffset, cent);
}

TEST(DynamicStep, ClearsTheCutOffReadings) {
  Program p("corvane");
  p.ws->display.CutOffText[0] = "33.0";
  p.ws->display.CutOffHold[3] = 12;
  p.Select(chain::kRadiusRod);
  p.Click(1, 1);
  EXPECT_EQ(p.ws->display.CutOffText[0], "");
  EXPECT_EQ(p.ws->display.CutOffHold[3], 0);
}

TEST(UndoStack, EachClickIsOneEntryFromTheValueAtFocus) {
  Program p("corvane");
  const float before = GetDimension(*p.ws, chain::kDriverDia);
  p.Select(chain::kDriverDia);
  p.Click(1, 1);
  p.Click(1, 10);
  ASSERT_EQ(p.dv().UndoCount, 2);
  const UndoRecord& newest = p.dv().UndoStack[1];
  EXPECT_EQ(newest.VariableId, chain::kDriverDia);
  EXPECT_EQ(newest.label, "Driver Dia");
  EXPECT_NEAR(newest.oldValue, before + 0.001, 1e-5);
  EXPECT_NEAR(newest.newValue, before + 0.011, 1e-5);
  EXPECT_FALSE(p.dv().EditModified);
}

TEST(UndoStack, KeepsNinetyNineEntriesAndDropsTheOldest) {
  Program p("halvorn");
  p.Select(conjugated::kMainRodLength);
  const float start = GetDimension(*p.ws, conjugated::kMainRodLength);
  for (int i = 0; i < 100; ++i) p.Click(1, 1);
  EXPECT_EQ(p.dv().UndoCount, 99);
  for (int i = 0; i < 99; ++i) EXPECT_TRUE(UndoButtonClick(*p.ws, DynamicWindow::Main));
  EXPECT_EQ(p.dv().UndoCount, 0);
  // The first change is no longer on the stack.
  EXPECT_NEAR(GetDimension(*p.ws, conjugated::kMainRodLength), start + 0.001f, 1e-5);
  EXPECT_FALSE(UndoButtonClick(*p.ws, DynamicWindow::Main));
}

TEST(UndoStack, PopRestoresTheValueAndEverySlotReReadsItsDimension) {
  Program p("corvane");
  using namespace chain;
  const float radius = GetDimension(*p.ws, kExpanLinkRadius);
  for (int id : {kStroke, kExpanLinkRadius, kExpanLinkPivHorz}) p.Select(id);  // slots in reverse
  p.Click(2, 10);                                                              // link radius
  const DimensionSet dims = p.ws->dims;
  const float linkPivot = p.ws->pivots.H[kRightLinkPivot];
  p.Click(1, 1);                          // the link pivot's horizontal
  p.dv().DynamicVariables[3].value = -1;  // a slot value out of step with its dimension

  PopUndo(*p.ws);
  EXPECT_EQ(p.ws->pivots.H[kRightLinkPivot], linkPivot);
  EXPECT_EQ(p.dv().DynamicVariables[1].value, linkPivot);
  EXPECT_EQ(p.dv().DynamicVariables[3].value, GetDimension(*p.ws, kStroke));
  // The other dynamic dimensions are exactly where they were.
  EXPECT_EQ(p.ws->dims.value, dims.value);

  PopUndo(*p.ws);
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, kExpanLinkRadius), radius);
  EXPECT_FLOAT_EQ(p.dv().DynamicVariables[2].value, radius);
  EXPECT_EQ(p.dv().UndoStack[1].VariableId, 0);
}

TEST(UndoStack, ButtonsFollowTheStack) {
  Program p("corvane");
  auto enabled = [&](DynamicWindow w) { return p.dv().UndoEnabled(w); };
  for (int w = 0; w < kDynamicWindowCount; ++w) EXPECT_FALSE(enabled(DynamicWindow(w)));

  p.Select(chain::kCentMainRod);
  p.Click(1, 1);
  for (int w = 0; w < kDynamicWindowCount; ++w) EXPECT_TRUE(enabled(DynamicWindow(w)));

  // Undoing the last entry disables all five.
  EXPECT_TRUE(UndoButtonClick(*p.ws, DynamicWindow::Steam));
  for (int w = 0; w < kDynamicWindowCount; ++w) EXPECT_FALSE(enabled(DynamicWindow(w)));

  // A stale enabled button on an empty stack disables itself and the main window's only.
  p.dv().undoEnabled.fill(true);
  EXPECT_FALSE(UndoButtonClick(*p.ws, DynamicWindow::Oval));
  EXPECT_FALSE(enabled(DynamicWindow::Main));
  EXPECT_FALSE(enabled(DynamicWindow::Oval));
  EXPECT_TRUE(enabled(DynamicWindow::Sine));
  EXPECT_TRUE(enabled(DynamicWindow::Port));

  // Clearing the stack disables all five again.
  p.Click(1, 1);
  ClearUndo(p.dv());
  EXPECT_EQ(p.dv().UndoCount, 0);
  for (int w = 0; w < kDynamicWindowCount; ++w) EXPECT_FALSE(enabled(DynamicWindow(w)));
}

TEST(UndoStack, PushNeedsATypedOrFinishedChange) {
  Program p("corvane");
  EXPECT_FALSE(RecordUndo(p.dv(), chain::kDriverDia, 1, 2, "Driver Dia"));
  EXPECT_EQ(p.dv().UndoCount, 0);
  p.dv().EditModified = true;
  EXPECT_TRUE(RecordUndo(p.dv(), chain::kDriverDia, 1, 2, "Driver Dia"));
  EXPECT_EQ(p.dv().UndoCount, 1);
}

TEST(UndoLine, ReadsCountLabelNewAndOldValue) {
  Program p("corvane");
  p.dv().EditModified = true;
  RecordUndo(p.dv(), chain::kDriverDia, 69, 70, "Driver Dia");
  EXPECT_EQ(UndoLineText(p.dv(), false), " 1- Driver Dia 70.000 to 69.000");
  EXPECT_EQ(UndoLineText(p.dv(), true), " 1- Driver Dia 70.000 to 69.000" + std::string(46, ' '));
}

TEST(UndoLine, ValuesKeepToTheirRoomInBothWindows) {
  Program p("corvane");
  p.dv().EditModified = true;
  // Gigantic values keep to the ten characters the diagram line gives the new one (up to 48),
  // in exponent form and so never cut to other digits, in both windows; the old one then ends
  // well before 72 and the blanks before 118.
  RecordUndo(p.dv(), chain::kOutsideCylToDriverHorz, -1e30f, 1e30f, "R/L Cylin to Driver Horz");
  const std::string main = UndoLineText(p.dv(), false);
  const std::string diagram = UndoLineText(p.dv(), true);
  EXPECT_EQ(main, " 1- R/L Cylin to Driver Horz 1.0000e+30 to -1.000e+30");
  EXPECT_EQ(diagram, main + std::string(46, ' '));
  // Long ordinary values lose only decimals.
  RecordUndo(p.dv(), chain::kDriverDia, -1234567.5f, 12345678.0f, "Driver Dia");
  EXPECT_EQ(UndoLineText(p.dv(), false), " 2- Driver Dia 12345678.0 to -1234567.5");
}

TEST(DynamicSwitch, BarsShowWithTheSwitchAndWorkOnceTheirSlotIsFilled) {
  Program p("halvorn");
  DynamicControlsView v = DynamicControlsOf(p.dv(), DynamicWindow::Sine);
  EXPECT_FALSE(v.barVisible[0]);
  EXPECT_FALSE(v.undoVisible);
  ToggleDynamicVariables(p.dv());
  v = DynamicControlsOf(p.dv(), DynamicWindow::Sine);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(v.barVisible[k]);
    EXPECT_FALSE(v.barEnabled[k]);
  }
  EXPECT_TRUE(v.undoVisible);
  EXPECT_FALSE(v.undoEnabled);
  p.Select(conjugated::kDriverDia);
  p.Select(conjugated::kStroke);
  p.Click(1, 1);
  v = DynamicControlsOf(p.dv(), DynamicWindow::Main);
  EXPECT_TRUE(v.barEnabled[0]);
  EXPECT_TRUE(v.barEnabled[1]);
  EXPECT_FALSE(v.barEnabled[2]);
  EXPECT_TRUE(v.undoEnabled);
}

TEST(DynamicSwitch, BothFlagsFollowEachOther) {
  DynamicVariableState dv;
  EXPECT_FALSE(dv.DynamicVariablesOn);
  ToggleDynamicVariables(dv);
  EXPECT_TRUE(dv.DynamicVariablesOn);
  EXPECT_TRUE(dv.UndoLineOn);
  ToggleDynamicVariables(dv);
  EXPECT_FALSE(dv.UndoLineOn);
}

}  // namespace
}  // namespace gearsim
