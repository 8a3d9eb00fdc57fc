// The run controls: reverse arm, Run/Stop, the driver-angle buttons and the step bar, on both
// gears; and the driver's advance per tick.
#include "controls/run_controls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "controls/strip_program.h"
#include "model/presentation.h"

namespace gearsim {
namespace {

using testing::Program;
using C = StripControl;

// The parameter is the gear key handed to Program, so each TEST_P below runs once per gear.
// Expected values are therefore worked out from the gear's own dimensions and forward sense, not
// written as one gear's numbers.
class BothGears : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Gears, BothGears, ::testing::Values("corvane", "halvorn"));

TEST_P(BothGears, StartsRunningAtMidGear) {
  Program p(GetParam());
  EXPECT_EQ(p.controls.strip.State(C::Run).caption, "Stop");
  EXPECT_TRUE(p.controls.strip.Running());
  EXPECT_FALSE(p.Enabled(C::SBDrvAng));
  EXPECT_FALSE(p.Enabled(C::Center));
  EXPECT_FALSE(p.Enabled(C::Step10));
  EXPECT_FALSE(p.Enabled(C::NormVHZ));
  EXPECT_EQ(p.ws.run.direction, Direction::Fwd);
  EXPECT_EQ(p.ws.run.RevArmPos, p.ws.run.RevArmCentre);
  // One bar count is 0.001 of reverse-arm travel. The product is rounded before the cast, because
  // a float dimension times 1000 can fall just short of a whole number and a bare cast would drop
  // a count.
  const int max = static_cast<int>(std::nearbyint(p.Max() * 1000));
  EXPECT_EQ(p.controls.strip.State(C::SBRevArm).max, max);
  EXPECT_EQ(p.controls.strip.State(C::SBRevArm).min, -max);
  // 12000 lies in the 11613 to 12704 band, which means a step of 10. That agrees with Step10 being
  // disabled above.
  EXPECT_EQ(p.Position(C::SBStepAng), 12000);
}

TEST_P(BothGears, ReverseArmBarFollowsTheGearsForwardSense) {
  Program p(GetParam());
  const float c = p.ws.run.RevArmCentre;
  // The sense is used as a sign. Where it is positive, forward means a larger RevArmPos; where it
  // is negative, forward means a smaller one. The bar hides this, as its right side is forward for
  // both gears.
  const int sense = p.gear->ForwardSense();
  // Filled in first so that the check for an empty text below proves the handler cleared it.
  p.ws.display.CutOffText[0] = "45.0";

  // One step of the thumb to the left of mid gear is reverse.
  p.controls.strip.SetPosition(C::SBRevArm, -1);
  EXPECT_EQ(p.ws.run.direction, Direction::Rev);
  EXPECT_FLOAT_EQ(p.ws.run.RevArmPos, c - static_cast<float>(sense) * 0.001f);
  EXPECT_TRUE(p.Enabled(C::Center));
  EXPECT_EQ(p.ws.display.CutOffText[0], "") << "a reverse-arm change empties the cut-offs";

  p.controls.strip.SetPosition(C::SBRevArm, 0);
  EXPECT_EQ(p.ws.run.direction, Direction::Fwd) << "mid gear counts as forward";
  EXPECT_FALSE(p.Enabled(C::Center));

  p.controls.run.FwdClick();
  // Converts the normal travel into bar counts by the ratio of the bar's maximum to the largest
  // travel. For example, a normal travel of 0.5 with a maximum of 0.75 and a bar maximum of 750
  // gives 500.
  const int fwdPosition = static_cast<int>(std::nearbyint(
      p.Norm() * static_cast<float>(p.controls.strip.State(C::SBRevArm).max) / p.Max()));
  EXPECT_GT(fwdPosition, 0) << "forward is to the right of centre in both gears";
  EXPECT_EQ(p.Position(C::SBRevArm), fwdPosition);
  EXPECT_EQ(p.ws.run.direction, Direction::Fwd);
  // The arm is set from a whole bar count, so it can differ from the exact normal position by up
  // to 0.0005. The tolerance adds a little for float error.
  EXPECT_NEAR(p.ws.run.RevArmPos, c + static_cast<float>(sense) * p.Norm(), 0.0006);
  EXPECT_FALSE(p.Enabled(C::Fwd));
  EXPECT_TRUE(p.Enabled(C::Rev));
  EXPECT_TRUE(p.Enabled(C::Center));

  p.controls.run.RevClick();
  EXPECT_EQ(p.Position(C::SBRevArm), -fwdPosition);
  EXPECT_EQ(p.ws.run.direction, Direction::Rev);
  EXPECT_NEAR(p.ws.run.RevArmPos, c - static_cast<float>(sense) * p.Norm(), 0.0006);
  EXPECT_FALSE(p.Enabled(C::Rev));
  EXPECT_TRUE(p.Enabled(C::Fwd));

  // Dragging the thumb onto a normal position disables that button as the click does.
  p.controls.strip.SetPosition(C::SBRevArm, fwdPosition - 1);
  // One count away from the normal position is enough to enable Fwd again, so the button state
  // depends on an exact match of bar positions.
  EXPECT_TRUE(p.Enabled(C::Fwd));
  EXPECT_TRUE(p.Enabled(C::Rev));
  p.controls.strip.SetPosition(C::SBRevArm, fwdPosition);
  EXPECT_FALSE(p.Enabled(C::Fwd));

  p.controls.run.CenterClick();
  EXPECT_EQ(p.Position(C::SBRevArm), 0);
  EXPECT_EQ(p.ws.run.RevArmPos, c);
  EXPECT_EQ(p.ws.run.direction, Direction::Fwd);
  EXPECT_TRUE(p.Enabled(C::Fwd));
  EXPECT_TRUE(p.Enabled(C::Rev));
  EXPECT_FALSE(p.Enabled(C::Center));
}

TEST_P(BothGears, MidGearCommandRecomputesAndCentres) {
  Program p(GetParam());
  const float c = p.ws.run.RevArmCentre;
  // Moves the arm off centre so that the command has something to undo. The cut-off text is set
  // after this click, since a reverse-arm change would empty it.
  p.controls.run.FwdClick();
  p.ws.display.CutOffText[3] = "12.5";
  p.ws.run.RevArmCentre = c + 1;  // stale: the command computes it again from the dimensions
  // The first pass starts from a displaced arm and a stale centre, the second from an arm already
  // centred. Both must end in the same state, so the command may be repeated freely.
  for (int run = 0; run < 2; ++run) {
    p.controls.run.FindRevArmCentClick();
    EXPECT_EQ(p.ws.run.RevArmCentre, c) << "the same mid gear every time";
    EXPECT_EQ(p.ws.run.RevArmPos, c);
    EXPECT_EQ(p.Position(C::SBRevArm), 0);
    EXPECT_FALSE(p.Enabled(C::Center));
    EXPECT_TRUE(p.Enabled(C::Fwd));
    EXPECT_TRUE(p.Enabled(C::Rev));
    EXPECT_EQ(p.ws.display.CutOffText[3], "");
  }
}

TEST(RunControls, RunClickStopsOnAWholeHundredthAndRunsWithTheChosenStep) {
  Program p("corvane");
  p.ws.run.DriverAngle = 123.456f;
  p.controls.run.RunClick();
  EXPECT_EQ(p.controls.strip.State(C::Run).caption, "Run");
  // The driver bar has 100 counts per degree: 123.456 gives 12345.6, rounded to 12346. The angle
  // is then read back from the bar as 123.46, so the drawing and the bar agree.
  EXPECT_EQ(p.Position(C::SBDrvAng), 12346);
  EXPECT_FLOAT_EQ(p.ws.run.DriverAngle, 123.46f);
  // A StepAngle of zero is what stopped means here. SelectedStep holds the chosen step separately,
  // which lets Run restore it later.
  EXPECT_EQ(p.ws.run.StepAngle, 0);
  EXPECT_TRUE(p.Enabled(C::SBDrvAng));
  EXPECT_TRUE(p.Enabled(C::Deg00));
  EXPECT_TRUE(p.Enabled(C::Deg180));

  // A step chosen while stopped changes only the chosen step.
  p.controls.run.Step1Click();
  EXPECT_EQ(p.ws.run.SelectedStep, 1);
  EXPECT_EQ(p.ws.run.StepAngle, 0);
  // 8000 lies inside the 7613 to 8704 band, so the bar's own quantising also yields a step of 1.
  EXPECT_EQ(p.Position(C::SBStepAng), 8000);
  EXPECT_FALSE(p.Enabled(C::Step1));
  EXPECT_TRUE(p.Enabled(C::Step10));

  p.controls.run.RunClick();
  EXPECT_EQ(p.controls.strip.State(C::Run).caption, "Stop");
  EXPECT_EQ(p.ws.run.StepAngle, 1);
  EXPECT_FALSE(p.Enabled(C::SBDrvAng));
}

TEST(RunControls, DegreeButtonsStopTheGearAtTheirAngle) {
  struct Case {
    // A pointer to member lets one loop drive both buttons with the same checks.
    void (RunControls::*click)();
    float angle;
    int position;
    C disabled, enabled;
  };
  // clang-format off
  const Case cases[] = {
      {&RunControls::Deg180Click, 180, 18000, C::Deg180, C::Deg00},
      {&RunControls::Deg00Click, 0, 0, C::Deg00, C::Deg180},
  };
  // clang-format on
  Program p("halvorn");
  // The angle is neither 0 nor 180, so the first click has to move the driver as well as stop it.
  // The second case then starts from a gear that is already stopped.
  p.ws.run.DriverAngle = 77.7f;
  for (const Case& c : cases) {
    (p.controls.run.*c.click)();
    EXPECT_EQ(p.ws.run.DriverAngle, c.angle);
    EXPECT_EQ(p.Position(C::SBDrvAng), c.position);
    EXPECT_EQ(p.ws.run.StepAngle, 0);
    EXPECT_EQ(p.controls.strip.State(C::Run).caption, "Run");
    EXPECT_TRUE(p.Enabled(C::SBDrvAng));
    EXPECT_FALSE(p.Enabled(c.disabled));
    EXPECT_TRUE(p.Enabled(c.enabled));
  }
  // Moving the stopped driver by its bar enables both again; angles outside 0..360 are drawn
  // as they are.
  p.controls.strip.SetPosition(C::SBDrvAng, 40000);
  // 40000 counts at 100 per degree is 400 degrees, with no wrap while stopped. The later request
  // for -9000 is held at -4000, which is -40 degrees.
  EXPECT_EQ(p.ws.run.DriverAngle, 400);
  EXPECT_TRUE(p.Enabled(C::Deg00));
  EXPECT_TRUE(p.Enabled(C::Deg180));
  p.controls.strip.SetPosition(C::SBDrvAng, -9000);
  EXPECT_EQ(p.ws.run.DriverAngle, -40) << "the bar stops at its minimum";
}

TEST(RunControls, EveryBandOfTheStepBar) {
  struct Band {
    // Both bounds are inclusive and the bands adjoin, so a boundary moved by one count fails a
    // check: 704 gives 0.01 and 705 gives 0.02.
    int first, last;
    float step;
    // The driver bar's small change is the step in hundredths of a degree. The large change is
    // five times that, capped at 4500: a step of 5 gives 500 and 2500, while a step of 10 gives
    // 1000 and 4500 instead of 5000.
    int smallChange, largeChange;
  };
  // clang-format off
  const Band bands[] = {
      {0, 704, 0.01f, 1, 5},          {705, 1591, 0.02f, 2, 10},
      {1592, 2408, 0.03f, 3, 15},     {2409, 3612, 0.05f, 5, 25},
      {3613, 4704, 0.1f, 10, 50},     {4705, 5591, 0.2f, 20, 100},
      {5592, 6408, 0.3f, 30, 150},    {6409, 7612, 0.5f, 50, 250},
      {7613, 8704, 1, 100, 500},      {8705, 9591, 2, 200, 1000},
      {9592, 10408, 3, 300, 1500},    {10409, 11612, 5, 500, 2500},
      {11613, 12704, 10, 1000, 4500}, {12705, 13591, 20, 2000, 4500},
      {13592, 14408, 30, 3000, 4500}, {14409, 14613, 45, 4500, 4500},
  };
  // clang-format on
  Program p("corvane");
  for (const Band& b : bands) {
    for (int position : {b.first, b.last}) {
      // Each position differs from the one before it, and the first differs from the start-up
      // 12000. This matters because setting the bar to where it already stands raises no change
      // event.
      p.controls.strip.SetPosition(C::SBStepAng, position);
      EXPECT_EQ(p.ws.run.SelectedStep, b.step) << position;
      EXPECT_EQ(p.ws.run.StepAngle, b.step) << "a running gear takes the step at once";
      EXPECT_EQ(p.controls.strip.State(C::SBDrvAng).smallChange, b.smallChange) << position;
      EXPECT_EQ(p.controls.strip.State(C::SBDrvAng).largeChange, b.largeChange) << position;
      EXPECT_EQ(p.Enabled(C::Step1), b.step != 1);
      EXPECT_EQ(p.Enabled(C::Step10), b.step != 10);
      EXPECT_EQ(p.Enabled(C::Step45), b.step != 45);
    }
  }
  // Stopped, the bar changes the chosen step only.
  p.controls.run.RunClick();
  p.controls.strip.SetPosition(C::SBStepAng, 9000);
  EXPECT_EQ(p.ws.run.SelectedStep, 2);
  EXPECT_EQ(p.ws.run.StepAngle, 0);
}

TEST(RunControls, DisarmedStepBarKeepsATypedStepOnce) {
  Program p("corvane");
  p.ws.run.SelectedStep = 7;
  // While disarmed, the bar's next change leaves SelectedStep alone and only arms the bar again.
  // Otherwise position 11380, in the band for 5, would replace the 7.
  p.ws.run.StepBarArmed = false;
  p.controls.strip.SetPosition(C::SBStepAng, 11380);
  EXPECT_EQ(p.ws.run.SelectedStep, 7);
  EXPECT_TRUE(p.ws.run.StepBarArmed);
  EXPECT_TRUE(p.Enabled(C::Step1));
  EXPECT_TRUE(p.Enabled(C::Step10));
  // One count further on is a real change in the same band, and now that the bar is armed it gives
  // 5.
  p.controls.strip.SetPosition(C::SBStepAng, 11381);
  EXPECT_EQ(p.ws.run.SelectedStep, 5) << "the next change is quantised again";
}

TEST(RunControls, StepButtonsWhileRunning) {
  Program p("halvorn");
  // The gear starts with a step of 10, so going to 45 first makes both clicks real changes.
  p.controls.run.Step45Click();
  EXPECT_EQ(p.ws.run.StepAngle, 45);
  EXPECT_EQ(p.Position(C::SBStepAng), 14613);
  EXPECT_FALSE(p.Enabled(C::Step45));
  EXPECT_TRUE(p.Enabled(C::Step10));
  EXPECT_EQ(p.controls.strip.State(C::SBDrvAng).smallChange, 4500);
  p.controls.run.Step10Click();
  EXPECT_EQ(p.ws.run.StepAngle, 10);
  EXPECT_EQ(p.Position(C::SBStepAng), 12000);
  EXPECT_FALSE(p.Enabled(C::Step10));
  EXPECT_TRUE(p.Enabled(C::Step45));
}

TEST(AdvanceDriver, StepsAndWraps) {
  struct Case {
    Direction direction;
    // In the forward cases an angle wraps only when it passes 360.1, so 350 + 10 stays at 360 but
    // 360 + 10 becomes 10. In the reverse cases a result below zero gains 360: 5 - 10 = -5 becomes
    // 355. A zero step skips the wrap, which leaves 400 and -40 untouched.
    float angle, step, next;
  };
  // clang-format off
  const Case cases[] = {
      {Direction::Fwd, 0, 10, 10},
      {Direction::Fwd, 350, 10, 360},  // 360 itself is drawn once
      {Direction::Fwd, 360, 10, 10},
      {Direction::Rev, 5, 10, 355},
      {Direction::Rev, 0, 45, 315},
      {Direction::Fwd, 359.95f, 0.05f, 360.0f},
      {Direction::Fwd, 360.0f, 0.05f, 360.05f},
      {Direction::Fwd, 360.05f, 0.05f, 360.05f + 0.05f},  // 360.09998f is not above 360.1
      {Direction::Fwd, 360.05f + 0.05f, 0.05f, 360.05f + 0.05f + 0.05f - 360},
      {Direction::Fwd, 400, 10, 50},  // a stopped angle beyond 360 wraps on the next advance
      {Direction::Rev, -40, 10, 310},
      {Direction::Fwd, 123, 0, 123},  // stopped
      {Direction::Fwd, 400, 0, 400},  // stopped beyond 360: unchanged, as its bar shows it
      {Direction::Rev, -40, 0, -40},
  };
  // clang-format on
  for (const Case& c : cases) {
    RunState run;
    run.direction = c.direction;
    run.DriverAngle = c.angle;
    run.StepAngle = c.step;
    AdvanceDriver(run);
    // Floats near 360 are about 0.00003 apart, so a sum wrapped down to about 0.15 carries that
    // rounding with it. The table therefore spells out the same float sums for that row instead of
    // a short literal.
    EXPECT_FLOAT_EQ(run.DriverAngle, c.next) << c.angle << " + " << c.step;
  }
}

}  // namespace
}  // namespace gearsim
