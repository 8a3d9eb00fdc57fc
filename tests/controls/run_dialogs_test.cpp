// The run-setting dialogs and the graphic zoom dialog: key filters, activation texts, clamps
// and effects through the control strip.
#include "controls/run_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "controls/strip_program.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/text_format.h"

namespace gearsim {
namespace {

using C = StripControl;

using testing::Program;

// Types a sequence of keys into an empty edit through the filter.
std::string Type(std::string_view keys, bool allowMinus) {
  std::string text;
  for (char k : keys) {
    // The filter is given the text typed so far, because whether a point or a minus is allowed
    // depends on what is already there. A refused key leaves the text as it was.
    if (!AcceptRunDialogKey(text, k, allowMinus)) continue;
    if (k == kBackspace) {
      // Backspace on an empty text does nothing; calling pop_back on an empty string is undefined.
      if (!text.empty()) text.pop_back();
    } else {
      text += k;
    }
  }
  return text;
}

TEST(RunDialogs, KeyFilters) {
  // The second minus is refused because it is not at the start, and the second point because one
  // is already present, which leaves -1.25.
  EXPECT_EQ(Type("-1.-2.5", true), "-1.25");
  EXPECT_EQ(Type("-1.-2.5", false), "1.25");
  EXPECT_EQ(Type("1.37-5", true), "1.375") << "a minus only at the start";
  // With text already present, the last argument decides: a minus is accepted at 0 and refused at
  // 1.
  EXPECT_TRUE(AcceptRunDialogKey("5", '-', true, 0));
  EXPECT_FALSE(AcceptRunDialogKey("5", '-', true, 1));
  EXPECT_EQ(Type("12a b+e3", false), "123");
  // The two backspaces remove the 5 and then the point, leaving 4, so the new point is accepted.
  EXPECT_EQ(Type("4.5\b\b.7", false), "4.7") << "backspace removes a \".\" so another may follow";
}

TEST(RunDialogs, NumbersAreCutToTenCharacters) {
  EXPECT_EQ(DialogNumber(1.5, 7, 3), "  1.500");
  // With three decimals the number would take twelve characters, so the last two are dropped. Only
  // decimals are lost, and the size of the number stays right.
  EXPECT_EQ(DialogNumber(12345678.125, 7, 3), "12345678.1");
  // Cutting the fixed form would lose whole digits and show a far smaller number. The exponent
  // form fits in exactly ten characters.
  EXPECT_EQ(DialogNumber(-3.4028235e38, 5, 3), "-3.403e+38");  // not "-340282346"
}

TEST(RunDialogs, ReverseArmLabelsFollowTheLayout) {
  for (const char* key : {"corvane", "halvorn"}) {
    Program p(key);
    const double c = p.ws.run.RevArmCentre, n = p.Norm(), m = p.Max();
    const RevPosTexts t = RevPosActivate(p.ws);
    const auto num = [](double v) { return FormatFixed(v, 5, 3); };
    // The chain-driven gear lists its positions the other way round (layout B).
    const bool a = RevPosLayoutOf(p.ws) == RevPosLayout::A;
    EXPECT_EQ(a, p.gear->ForwardSense() > 0) << key;
    EXPECT_EQ(t.labels[0], "Rev = " + num(a ? c - n : c + n));
    EXPECT_EQ(t.labels[1], "Cen = " + num(c));
    EXPECT_EQ(t.labels[2], "Fwd = " + num(a ? c + n : c - n));
    // In both layouts this slot holds the limit on the reverse side and the next one the limit on
    // the forward side. Layout B has reverse at the larger values, so Max comes first.
    EXPECT_EQ(t.labels[3], a ? "Min = " + num(c - m) : "Max = " + num(c + m));
    EXPECT_EQ(t.labels[4], a ? "Max = " + num(c + m) : "Min = " + num(c - m));
    EXPECT_EQ(t.edit, FormatFixed(p.ws.run.RevArmPos, 7, 3));
  }
}

TEST(RunDialogs, ReverseArmEntryIsClampedAndSetThroughTheBar) {
  Program p("corvane");
  const float c = p.ws.run.RevArmCentre;
  const float m = p.Max();
  // An entry twice the largest travel above centre is pulled back to c + m. For this gear larger
  // values are reverse, so the bar ends at its minimum and the direction is Rev.
  RevPosOk(p.ws, p.controls.run, std::to_string(c + 2 * m));
  EXPECT_NEAR(p.ws.run.RevArmPos, c + m, 0.0006);
  EXPECT_EQ(p.Position(C::SBRevArm), p.controls.strip.State(C::SBRevArm).min);
  EXPECT_EQ(p.ws.run.direction, Direction::Rev);
  EXPECT_TRUE(p.controls.strip.State(C::Center).enabled);

  Program h("halvorn");
  const float hc = h.ws.run.RevArmCentre;
  RevPosOk(h.ws, h.controls.run, std::to_string(hc + 0.2));
  // An offset of 0.2 is 200 counts, positive because this gear's forward side is towards larger
  // values.
  EXPECT_EQ(h.Position(C::SBRevArm), 200);
  EXPECT_NEAR(h.ws.run.RevArmPos, hc + 0.2, 0.0006);
  EXPECT_EQ(h.ws.run.direction, Direction::Fwd);
}

// The labels' layout follows the signs of the lifting arm and the return crank circle; the bar
// follows the gear's forward side. A position typed in either layout puts the arm there.
TEST(RunDialogs, ReverseArmEntryLandsWhereTypedInEitherLayout) {
  for (const float liftingArm : {2.75f, -2.75f}) {
    Program h("halvorn");
    // Changing the sign of this length switches the layout of the labels. The assertion below
    // stops the test if it did not, since the remaining checks would then cover one layout twice.
    SetDimension(h.ws, conjugated::kLiftingArmLength, liftingArm);
    const bool layoutA = liftingArm > 0;
    ASSERT_EQ(RevPosLayoutOf(h.ws) == RevPosLayout::A, layoutA);
    // Read after the length is set, so the offsets are measured from the centre in force at that
    // point.
    const float hc = h.ws.run.RevArmCentre;
    for (const double offset : {0.2, -0.3}) {
      RevPosOk(h.ws, h.controls.run, std::to_string(hc + offset));
      EXPECT_NEAR(h.ws.run.RevArmPos, hc + offset, 0.0006) << liftingArm << " " << offset;
      // The bar's sign follows the offset in both layouts: 0.2 gives 200 and -0.3 gives -300. Only
      // the labels change order with the layout; the bar's direction does not.
      EXPECT_EQ(h.Position(C::SBRevArm), static_cast<int>(std::lround(offset * 1000)));
      EXPECT_EQ(h.ws.run.direction, offset > 0 ? Direction::Fwd : Direction::Rev);
    }
  }
}

TEST(RunDialogs, DriverAngleStopsTheGear) {
  Program p("halvorn");
  p.ws.run.DriverAngle = 250;
  EXPECT_EQ(DrivAngActivate(p.ws.run), "0.00") << "a running gear shows 0.00";
  // Accepting the text as shown is still an entry of zero: the driver goes from 250 to 0 and the
  // gear stops.
  DrivAngOk(p.ws.run, p.controls.run, "0.00");
  EXPECT_EQ(p.ws.run.DriverAngle, 0);
  EXPECT_EQ(p.ws.run.StepAngle, 0);
  EXPECT_EQ(p.Position(C::SBDrvAng), 0);
  EXPECT_EQ(p.controls.strip.State(C::Run).caption, "Run");
  EXPECT_TRUE(p.controls.strip.State(C::SBDrvAng).enabled);

  // The dialog limits the angle to 360 before it reaches the bar, although the bar itself accepts
  // positions beyond 36000.
  DrivAngOk(p.ws.run, p.controls.run, "400");
  EXPECT_EQ(p.ws.run.DriverAngle, 360);
  EXPECT_EQ(p.Position(C::SBDrvAng), 36000);
  EXPECT_EQ(DrivAngActivate(p.ws.run), "360.00");
  // The leading number is used and the trailing x ignored. 12.345 degrees is 1234.5 counts, which
  // ends up as 1235.
  DrivAngOk(p.ws.run, p.controls.run, "12.345x");
  EXPECT_FLOAT_EQ(p.ws.run.DriverAngle, 12.35f) << "the bar keeps whole hundredths";
  EXPECT_EQ(p.controls.strip.State(C::Run).caption, "Run") << "a stopped gear stays stopped";
}

TEST(RunDialogs, StepAngleKeepsTheTypedStep) {
  Program p("corvane");
  StpAngOk(p.ws.run, p.controls.run, "7");
  EXPECT_EQ(p.ws.run.SelectedStep, 7);
  EXPECT_EQ(p.ws.run.StepAngle, 7) << "not snapped to 5 or 10";
  EXPECT_EQ(p.controls.strip.State(C::Run).caption, "Stop");
  // 11380 is in the band for a step of 5, so the typed 7 survives only because the dialog disarms
  // the bar before moving it. The change event then arms it again, as the next check shows.
  EXPECT_EQ(p.Position(C::SBStepAng), 11380);
  EXPECT_TRUE(p.ws.run.StepBarArmed);
  EXPECT_EQ(p.controls.strip.State(C::SBDrvAng).smallChange, 700);
  EXPECT_EQ(p.controls.strip.State(C::SBDrvAng).largeChange, 3500);
  EXPECT_EQ(StpAngActivate(p.ws.run), "7.00");

  // Stopped: shows 0.00, and OK without typing gives the smallest step and stays stopped.
  p.controls.run.RunClick();
  EXPECT_EQ(StpAngActivate(p.ws.run), "0.00");
  StpAngOk(p.ws.run, p.controls.run, "0.00");
  // Zero is raised to the smallest step, 0.01, which belongs at bar position 0. StepAngle stays
  // zero, so the gear does not start.
  EXPECT_EQ(p.ws.run.SelectedStep, 0.01f);
  EXPECT_EQ(p.ws.run.StepAngle, 0);
  EXPECT_EQ(p.controls.strip.State(C::Run).caption, "Run");
  EXPECT_EQ(p.Position(C::SBStepAng), 0);

  StpAngOk(p.ws.run, p.controls.run, "99");
  // 99 is limited to 45, which also moves the bar to the place for 45. That is why the next entry
  // finds the bar already there.
  EXPECT_EQ(p.ws.run.SelectedStep, 45);
  // The same step again leaves the bar where it is: no change event, the bar stays disarmed.
  StpAngOk(p.ws.run, p.controls.run, "45");
  EXPECT_FALSE(p.ws.run.StepBarArmed);
  // 9000 would normally choose a step of 2, but this change is used up in arming the bar.
  p.controls.strip.SetPosition(C::SBStepAng, 9000);
  EXPECT_EQ(p.ws.run.SelectedStep, 45) << "the next bar change only re-arms";
  EXPECT_TRUE(p.ws.run.StepBarArmed);
}

TEST(RunDialogs, GraphicZoomLimits) {
  Program p("corvane");
  EXPECT_EQ(GraphZoomActivate(p.ws.view), "7.50");
  GraphZoomOk(p.ws.view, "0.1");
  // Entries are held between 0.5 and 2000. These values and 56.5 are exact in binary, so plain
  // equality is enough.
  EXPECT_EQ(p.ws.view.GraphicZoom, 0.5f);
  GraphZoomOk(p.ws.view, "5000");
  EXPECT_EQ(p.ws.view.GraphicZoom, 2000);
  GraphZoomOk(p.ws.view, "56.5");
  EXPECT_EQ(p.ws.view.GraphicZoom, 56.5f);
}

}  // namespace
}  // namespace gearsim
