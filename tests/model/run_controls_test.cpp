// The control strip's state machines: run controls, reverse arm, step bar, pan and zoom,
// presets, and the display settings, on both gears.
#include "model/run_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gears/gear_catalog.h"
#include "model/presentation.h"

namespace gearsim {
namespace {

using C = StripControl;

// A program just started: workspace start-up, then the window's create and activate.
struct Program {
  // StartUp has to fill the workspace before the create and activate handlers set the controls
  // from it.
  explicit Program(std::string_view key) : gear(MakeGear(key)), ws(*gear), controls(ws) {
    StartUp(ws);
    controls.FormCreate();
    controls.FormActivate();
  }
  float Dim(int id) const { return GetDimension(ws, id); }
  // The dimension ids differ between gears, so they are asked of the gear. Both helpers read the
  // current value at each call.
  float Norm() const { return Dim(gear->RevArmToCentNormId()); }
  float Max() const { return Dim(gear->RevArmToCentMaxId()); }
  bool Enabled(C c) const { return controls.State(c).enabled; }
  bool Visible(C c) const { return controls.State(c).visible; }
  int Position(C c) const { return controls.State(c).position; }

  // Declaration order matters: members are constructed from top to bottom, ws is built from *gear
  // and controls from ws.
  std::unique_ptr<GearModel> gear;
  Workspace ws;
  RunControls controls;
};

// The parameter is the gear's catalogue key, so each TEST_P here runs once for each gear.
class BothGears : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Gears, BothGears, ::testing::Values("corvane", "halvorn"));

TEST_P(BothGears, StartsRunningAtMidGear) {
  Program p(GetParam());
  EXPECT_EQ(p.controls.State(C::Run).caption, "Stop");
  EXPECT_TRUE(p.controls.Running());
  // The driver bar works only while the gear is stopped. The other three are disabled because
  // their state already holds: arm at mid gear, step 10 chosen, view at home.
  EXPECT_FALSE(p.Enabled(C::SBDrvAng));
  EXPECT_FALSE(p.Enabled(C::Center));
  EXPECT_FALSE(p.Enabled(C::Step10));
  EXPECT_FALSE(p.Enabled(C::NormVHZ));
  EXPECT_EQ(p.ws.run.direction, Direction::Fwd);
  EXPECT_EQ(p.ws.run.RevArmPos, p.ws.run.RevArmCentre);
  // The bar counts thousandths of the arm's offset from mid gear, so a Max of 0.6 would give a
  // range of -600 to 600.
  const int max = static_cast<int>(std::nearbyint(p.Max() * 1000));
  EXPECT_EQ(p.controls.State(C::SBRevArm).max, max);
  EXPECT_EQ(p.controls.State(C::SBRevArm).min, -max);
  EXPECT_EQ(p.Position(C::SBStepAng), 12000);
}

TEST_P(BothGears, ReverseArmBarFollowsTheGearsForwardSense) {
  Program p(GetParam());
  const float c = p.ws.run.RevArmCentre;
  // 1 or -1: the sign that turns a move of the thumb to the right, which is forward in both gears,
  // into a higher or lower arm position.
  const int sense = p.gear->ForwardSense();
  // Filled beforehand so that the clearing can be seen.
  p.ws.display.CutOffText[0] = "45.0";

  // One step of the thumb to the left of mid gear is reverse.
  p.controls.SetPosition(C::SBRevArm, -1);
  EXPECT_EQ(p.ws.run.direction, Direction::Rev);
  // With a centre of 2 and a sense of -1, one step to the left gives 2 + 0.001 = 2.001; with a
  // sense of 1 it gives 1.999.
  EXPECT_FLOAT_EQ(p.ws.run.RevArmPos, c - sense * 0.001f);
  EXPECT_TRUE(p.Enabled(C::Center));
  EXPECT_EQ(p.ws.display.CutOffText[0], "") << "a reverse-arm change empties the cut-offs";

  p.controls.SetPosition(C::SBRevArm, 0);
  EXPECT_EQ(p.ws.run.direction, Direction::Fwd) << "mid gear counts as forward";
  EXPECT_FALSE(p.Enabled(C::Center));

  p.controls.FwdClick();
  // Norm is scaled into bar units by max / Max: a Norm of 0.4 with a Max of 0.6 and a bar maximum
  // of 600 gives position 400.
  const int fwdPosition =
      static_cast<int>(std::nearbyint(p.Norm() * p.controls.State(C::SBRevArm).max / p.Max()));
  EXPECT_GT(fwdPosition, 0) << "forward is to the right of centre in both gears";
  EXPECT_EQ(p.Position(C::SBRevArm), fwdPosition);
  EXPECT_EQ(p.ws.run.direction, Direction::Fwd);
  // The thumb holds whole thousandths, so the arm can miss the exact Norm by up to 0.0005; the
  // tolerance sits just above that.
  EXPECT_NEAR(p.ws.run.RevArmPos, c + sense * p.Norm(), 0.0006);
  EXPECT_FALSE(p.Enabled(C::Fwd));
  EXPECT_TRUE(p.Enabled(C::Rev));
  EXPECT_TRUE(p.Enabled(C::Center));

  p.controls.RevClick();
  EXPECT_EQ(p.Position(C::SBRevArm), -fwdPosition);
  EXPECT_EQ(p.ws.run.direction, Direction::Rev);
  EXPECT_NEAR(p.ws.run.RevArmPos, c - sense * p.Norm(), 0.0006);
  EXPECT_FALSE(p.Enabled(C::Rev));
  EXPECT_TRUE(p.Enabled(C::Fwd));

  // Dragging the thumb onto a normal position disables that button as the click does.
  p.controls.SetPosition(C::SBRevArm, fwdPosition - 1);
  // One unit short of the normal position already counts as away from it, so both buttons are
  // available.
  EXPECT_TRUE(p.Enabled(C::Fwd));
  EXPECT_TRUE(p.Enabled(C::Rev));
  p.controls.SetPosition(C::SBRevArm, fwdPosition);
  EXPECT_FALSE(p.Enabled(C::Fwd));

  p.controls.CenterClick();
  EXPECT_EQ(p.Position(C::SBRevArm), 0);
  // Exact equality is right here: position 0 adds no offset, so no rounding error can enter.
  EXPECT_EQ(p.ws.run.RevArmPos, c);
  EXPECT_EQ(p.ws.run.direction, Direction::Fwd);
  EXPECT_TRUE(p.Enabled(C::Fwd));
  EXPECT_TRUE(p.Enabled(C::Rev));
  EXPECT_FALSE(p.Enabled(C::Center));
}

TEST_P(BothGears, MidGearCommandRecomputesAndCentres) {
  Program p(GetParam());
  const float c = p.ws.run.RevArmCentre;
  // Moves the arm off centre first, so the recentring and the disabling of Center are real changes
  // on the first pass.
  p.controls.FwdClick();
  p.ws.display.CutOffText[3] = "12.5";
  p.ws.run.RevArmCentre = c + 1;  // stale: the command computes it again from the dimensions
  // The second pass starts from an arm already centred and must neither drift nor toggle anything.
  for (int run = 0; run < 2; ++run) {
    p.controls.FindRevArmCentClick();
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
  p.controls.RunClick();
  EXPECT_EQ(p.controls.State(C::Run).caption, "Run");
  // The driver bar counts hundredths of a degree: 123.456 becomes 12345.6, rounds to 12346, and
  // the angle is then set back from the bar as 123.46.
  EXPECT_EQ(p.Position(C::SBDrvAng), 12346);
  EXPECT_FLOAT_EQ(p.ws.run.DriverAngle, 123.46f);
  // A StepAngle of 0 is what stopped means; the step to resume with is kept apart in SelectedStep.
  EXPECT_EQ(p.ws.run.StepAngle, 0);
  EXPECT_TRUE(p.Enabled(C::SBDrvAng));
  EXPECT_TRUE(p.Enabled(C::Deg00));
  EXPECT_TRUE(p.Enabled(C::Deg180));

  // A step chosen while stopped changes only the chosen step.
  p.controls.Step1Click();
  EXPECT_EQ(p.ws.run.SelectedStep, 1);
  EXPECT_EQ(p.ws.run.StepAngle, 0);
  // The step bar is logarithmic, 4000 units to a factor of ten: 8000 stands for 1 degree, 12000
  // for 10, and 8000 + 4000 * log10(45) rounds to 14613 for 45.
  EXPECT_EQ(p.Position(C::SBStepAng), 8000);
  EXPECT_FALSE(p.Enabled(C::Step1));
  EXPECT_TRUE(p.Enabled(C::Step10));

  p.controls.RunClick();
  EXPECT_EQ(p.controls.State(C::Run).caption, "Stop");
  // Restarting copies the step chosen during the stop into StepAngle.
  EXPECT_EQ(p.ws.run.StepAngle, 1);
  EXPECT_FALSE(p.Enabled(C::SBDrvAng));
}

TEST(RunControls, DegreeButtonsStopTheGearAtTheirAngle) {
  // The member pointer lets one body drive both buttons; disabled is the button whose angle has
  // just been reached.
  struct Case {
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
  // Starts away from both target angles. The first click finds the gear running, the second finds
  // it already stopped at 180.
  p.ws.run.DriverAngle = 77.7f;
  for (const Case& c : cases) {
    (p.controls.*c.click)();
    EXPECT_EQ(p.ws.run.DriverAngle, c.angle);
    EXPECT_EQ(p.Position(C::SBDrvAng), c.position);
    EXPECT_EQ(p.ws.run.StepAngle, 0);
    EXPECT_EQ(p.controls.State(C::Run).caption, "Run");
    EXPECT_TRUE(p.Enabled(C::SBDrvAng));
    EXPECT_FALSE(p.Enabled(c.disabled));
    EXPECT_TRUE(p.Enabled(c.enabled));
  }
  // Moving the stopped driver by its bar enables both again; angles outside 0..360 are drawn
  // as they are.
  p.controls.SetPosition(C::SBDrvAng, 40000);
  EXPECT_EQ(p.ws.run.DriverAngle, 400);
  EXPECT_TRUE(p.Enabled(C::Deg00));
  EXPECT_TRUE(p.Enabled(C::Deg180));
  // -9000 is held to the bar's minimum of -4000, which is -40 degrees.
  p.controls.SetPosition(C::SBDrvAng, -9000);
  EXPECT_EQ(p.ws.run.DriverAngle, -40) << "the bar stops at its minimum";
}

TEST(RunControls, EveryBandOfTheStepBar) {
  // first and last are both inclusive. smallChange is the step in hundredths of a degree, and
  // largeChange is five times that, capped at 4500: step 5 gives 500 and 2500, while step 10 gives
  // 1000 and 4500 instead of 5000.
  struct Band {
    int first, last;
    float step;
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
  // The bands adjoin without gaps, so testing both ends of each one pins every boundary: 704 still
  // gives 0.01 and 705 gives 0.02.
  for (const Band& b : bands) {
    for (int position : {b.first, b.last}) {
      p.controls.SetPosition(C::SBStepAng, position);
      // The step snaps to the listed value instead of being computed from the position, hence the
      // exact comparison.
      EXPECT_EQ(p.ws.run.SelectedStep, b.step) << position;
      EXPECT_EQ(p.ws.run.StepAngle, b.step) << "a running gear takes the step at once";
      EXPECT_EQ(p.controls.State(C::SBDrvAng).smallChange, b.smallChange) << position;
      EXPECT_EQ(p.controls.State(C::SBDrvAng).largeChange, b.largeChange) << position;
      // A step button is disabled just while its own step is the chosen one, so a step such as 2
      // leaves all three enabled.
      EXPECT_EQ(p.Enabled(C::Step1), b.step != 1);
      EXPECT_EQ(p.Enabled(C::Step10), b.step != 10);
      EXPECT_EQ(p.Enabled(C::Step45), b.step != 45);
    }
  }
  // Stopped, the bar changes the chosen step only.
  p.controls.RunClick();
  // 9000 lies in the band from 8705 to 9591, which stands for 2 degrees.
  p.controls.SetPosition(C::SBStepAng, 9000);
  EXPECT_EQ(p.ws.run.SelectedStep, 2);
  EXPECT_EQ(p.ws.run.StepAngle, 0);
}

TEST(RunControls, DisarmedStepBarKeepsATypedStepOnce) {
  Program p("corvane");
  p.ws.run.SelectedStep = 7;
  // Disarming lets the bar move to a typed step's place without rounding the step to its band.
  // 11380 is where 7 belongs, since 8000 + 4000 * log10(7) is about 11380, yet that band stands
  // for 5.
  p.ws.run.StepBarArmed = false;
  p.controls.SetPosition(C::SBStepAng, 11380);
  EXPECT_EQ(p.ws.run.SelectedStep, 7);
  // The bar arms itself again after that one change, so the exemption cannot outlast it.
  EXPECT_TRUE(p.ws.run.StepBarArmed);
  EXPECT_TRUE(p.Enabled(C::Step1));
  EXPECT_TRUE(p.Enabled(C::Step10));
  p.controls.SetPosition(C::SBStepAng, 11381);
  EXPECT_EQ(p.ws.run.SelectedStep, 5) << "the next change is quantised again";
}

TEST(RunControls, StepButtonsWhileRunning) {
  Program p("halvorn");
  p.controls.Step45Click();
  EXPECT_EQ(p.ws.run.StepAngle, 45);
  EXPECT_EQ(p.Position(C::SBStepAng), 14613);
  EXPECT_FALSE(p.Enabled(C::Step45));
  EXPECT_TRUE(p.Enabled(C::Step10));
  // The driver bar's arrows follow the chosen step: 45 degrees is 4500 hundredths.
  EXPECT_EQ(p.controls.State(C::SBDrvAng).smallChange, 4500);
  p.controls.Step10Click();
  EXPECT_EQ(p.ws.run.StepAngle, 10);
  EXPECT_EQ(p.Position(C::SBStepAng), 12000);
  EXPECT_FALSE(p.Enabled(C::Step10));
  EXPECT_TRUE(p.Enabled(C::Step45));
}

// Forward adds the step and takes off 360 once the sum is above 360.1; reverse subtracts it and
// adds 360 once the result is below 0. So 360 + 10 gives 10, and -40 - 10 gives 310.
TEST(AdvanceDriver, StepsAndWraps) {
  struct Case {
    Direction direction;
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
  };
  // clang-format on
  for (const Case& c : cases) {
    // A fresh state for each row, so no angle carries over from the row before.
    RunState run;
    run.direction = c.direction;
    run.DriverAngle = c.angle;
    run.StepAngle = c.step;
    AdvanceDriver(run);
    EXPECT_FLOAT_EQ(run.DriverAngle, c.next) << c.angle << " + " << c.step;
  }
}

TEST(ViewControls, ArrowAndTrackClicksPanAndZoom) {
  Program p("corvane");
  // A reference to the live view, so v changes with each control call; start below is a copy and
  // keeps the old values.
  ViewTransform& v = p.ws.view.current;
  const ViewTransform start = v;
  // An arrow click of 1 pans a tenth of a pixel. The bar springs back to 0 each time, so setting
  // the same position again counts as a new click.
  for (int i = 0; i < 10; ++i) p.controls.SetPosition(C::SBPanHorz, 1);
  EXPECT_NEAR(v.ViewXOffset, start.ViewXOffset + 1, 1e-4) << "ten arrow clicks move one pixel";
  EXPECT_EQ(p.Position(C::SBPanHorz), 0) << "the bar returns to rest";
  EXPECT_TRUE(p.Enabled(C::NormVHZ));

  p.controls.SetPosition(C::SBPanVert, 10);
  // Screen y grows downwards, so a track click of 10 lowers the offset by one pixel.
  EXPECT_FLOAT_EQ(v.ViewYOffset, start.ViewYOffset - 1) << "a positive step moves the drawing up";

  // Two track clicks multiply the scale by 1.01 each and keep (320, 240) in place.
  const ViewTransform before = v;
  p.controls.SetPosition(C::SBZoom, 10);
  p.controls.SetPosition(C::SBZoom, 10);
  EXPECT_NEAR(v.ViewScale, before.ViewScale * 1.01 * 1.01, 1e-4);
  // Inverts screen = model * scale + offset to find the model point that was under x = 320, then
  // checks that the new view still maps it there.
  const double h = (320 - before.ViewXOffset) / before.ViewScale;
  EXPECT_NEAR(h * v.ViewScale + v.ViewXOffset, 320, 1e-3);
  const double vv = (240 - before.ViewYOffset) / before.ViewScale;
  EXPECT_NEAR(vv * v.ViewScale + v.ViewYOffset, 240, 1e-3);
}

TEST(ViewControls, ZoomLimitsTheScaleButNotTheOffsets) {
  Program p("corvane");
  ViewTransform& v = p.ws.view.current;
  // One zoom step asks for 2990 * 1.01 = 3019.9, above the limit of 3000. The scale is held at the
  // limit, but the offsets still use the full factor: x becomes 680 * 1.01 + 320 = 1006.8.
  v = {2990, 1000, 500};
  p.controls.SetPosition(C::SBZoom, 10);
  EXPECT_EQ(v.ViewScale, 3000);
  EXPECT_NEAR(v.ViewXOffset, (1000 - 320) * 3019.9 / 2990 + 320, 1e-2);
  EXPECT_NEAR(v.ViewYOffset, (500 - 240) * 3019.9 / 2990 + 240, 1e-2);

  // 0.5 is the lower limit, so zooming out from it leaves the scale unchanged.
  v = {0.5f, 0, 0};
  p.controls.SetPosition(C::SBZoom, -10);
  EXPECT_EQ(v.ViewScale, 0.5f);
}

TEST(ViewControls, PresetsNormAndCapture) {
  Program p("halvorn");
  ViewState& view = p.ws.view;
  // A copy, since the test compares against it after several view changes.
  const ViewTransform home = view.HomeView;

  // A preset alone only recalls it.
  p.controls.PresetClick(3);
  EXPECT_EQ(view.current.ViewScale, 50);
  EXPECT_EQ(view.current.ViewXOffset, -572);
  EXPECT_EQ(view.current.ViewYOffset, 250);
  EXPECT_TRUE(p.Enabled(C::NormVHZ));

  // "P", a pan, then a preset: the preset keeps the view from before the pan.
  const ViewTransform captured = view.current;
  p.controls.Preset0Click();
  // The disabled button marks a pending capture, which the next preset or Norm ends.
  EXPECT_FALSE(p.Enabled(C::Preset0));
  // The pan of one pixel separates the current view from the captured one, so the checks below can
  // tell which of them was stored.
  p.controls.SetPosition(C::SBPanHorz, 10);
  EXPECT_NE(view.current.ViewXOffset, captured.ViewXOffset);
  p.controls.PresetClick(5);
  EXPECT_EQ(view.PresetTable[5].ViewXOffset, captured.ViewXOffset);
  EXPECT_EQ(view.current.ViewXOffset, captured.ViewXOffset);
  EXPECT_TRUE(p.Enabled(C::Preset0));

  // Without "P" pressed again, the next preset is not overwritten.
  p.controls.PresetClick(6);
  // The table entry keeps its own offset, which shows that the capture served for one preset only.
  EXPECT_EQ(view.PresetTable[6].ViewXOffset, -10260);

  // Starts a second capture so that Norm has one to cancel.
  p.controls.Preset0Click();
  p.controls.NormVHZClick();
  EXPECT_EQ(view.current.ViewScale, home.ViewScale);
  EXPECT_EQ(view.current.ViewXOffset, home.ViewXOffset);
  EXPECT_FALSE(p.Enabled(C::NormVHZ));
  EXPECT_TRUE(p.Enabled(C::Preset0)) << "Norm ends the capture";
}

TEST(ViewControls, PanZoomItemShowsAndHidesTheBars) {
  Program p("corvane");
  p.controls.SetPanZoomClick();
  // The caption names what the next click will do, so Off goes with bars that are shown.
  EXPECT_EQ(p.controls.Command(MainCommand::SetPanZoom).caption, "SetP&anZoom Off");
  p.controls.SetPanZoomClick();
  EXPECT_EQ(p.controls.Command(MainCommand::SetPanZoom).caption, "SetP&anZoom On");
  for (C bar : {C::SBPanVert, C::SBPanHorz, C::SBZoom}) EXPECT_FALSE(p.Visible(bar));
  p.controls.SetPanZoomClick();
  for (C bar : {C::SBPanVert, C::SBPanHorz, C::SBZoom}) EXPECT_TRUE(p.Visible(bar));
}

TEST(DisplaySettings, ScreenDataSwitchHidesTheStripAndKeepsFeaturesOff) {
  Program p("corvane");
  // Counts the handler's calls: hiding the screen data must call it once, and showing it again
  // must not.
  int featuresOff = 0;
  p.controls.SetScreenDataOffHandler([&] { ++featuresOff; });
  // Both are switched on first, otherwise finding them off afterwards would prove nothing.
  p.ws.dynamic.DynamicVariablesOn = true;
  p.ws.dynamic.UndoLineOn = true;

  p.controls.SetScreenDataClick();
  EXPECT_FALSE(p.ws.display.ScreenDataOn);
  EXPECT_FALSE(p.ws.dynamic.DynamicVariablesOn);
  EXPECT_FALSE(p.ws.dynamic.UndoLineOn);
  EXPECT_EQ(featuresOff, 1);
  EXPECT_FALSE(p.controls.ToolBarVisible());
  // Walks the whole control table, so a control added later is covered too unless it is excluded
  // like UnDoDn.
  for (const StripControlInfo& info : kStripControls) {
    if (info.id == C::UnDoDn) continue;  // the undo button keeps its own state
    EXPECT_FALSE(p.Visible(info.id)) << info.name;
  }
  const auto& cmd = [&](MainCommand c) { return p.controls.Command(c); };
  EXPECT_EQ(cmd(MainCommand::SetScreenData).caption, "SetScree&nData On");
  for (MainCommand c :
       {MainCommand::SetDriverAng, MainCommand::CalcCentRevArm, MainCommand::DynamicVari,
        MainCommand::ReferPoints, MainCommand::PivotData, MainCommand::DrawLinesCircles})
    EXPECT_FALSE(cmd(c).enabled);
  // This command is hidden rather than disabled, unlike the ones above.
  EXPECT_FALSE(cmd(MainCommand::SetRefPoints).visible);
  // The item is available only while the screen data is off; with the strip back, the bars show
  // anyway and the item is disabled again.
  EXPECT_TRUE(cmd(MainCommand::SetPanZoom).enabled);
  p.controls.SetPanZoomClick();
  EXPECT_TRUE(p.Visible(C::SBZoom)) << "the pan and zoom bars can be shown alone";

  p.controls.SetScreenDataClick();
  EXPECT_TRUE(p.ws.display.ScreenDataOn);
  EXPECT_TRUE(p.controls.ToolBarVisible());
  // The controls are listed one by one because only part of the table returns; those of the
  // switched-off features are checked separately below.
  for (C c :
       {C::Panel1,  C::Panel2,    C::Panel3,    C::Panel4,  C::Panel9,   C::Panel10,  C::Panel12,
        C::Preset1, C::Preset6,   C::Preset0,   C::NormVHZ, C::RefPt1,   C::RefPt2,   C::Rev,
        C::Center,  C::Fwd,       C::Deg180,    C::Run,     C::Deg00,    C::Step1,    C::Step10,
        C::Step45,  C::SBPanVert, C::SBPanHorz, C::SBZoom,  C::SBRevArm, C::SBDrvAng, C::SBStepAng})
    EXPECT_TRUE(p.Visible(c)) << kStripControls[Index(c)].name;
  // The features switched off stay off, and so do their controls.
  for (C c : {C::RefPt1Zero, C::RefPt2Zero, C::DataTableBut, C::SBRef1Vert, C::SBRef2Horz,
              C::SBDynVar1, C::SBDynVar4, C::Panel5, C::Panel6, C::Panel7, C::Panel8, C::Panel11})
    EXPECT_FALSE(p.Visible(c)) << kStripControls[Index(c)].name;
  EXPECT_EQ(featuresOff, 1);
  EXPECT_FALSE(p.ws.dynamic.DynamicVariablesOn);
  EXPECT_TRUE(cmd(MainCommand::SetDriverAng).enabled);
  EXPECT_TRUE(cmd(MainCommand::PivotData).enabled);
  EXPECT_FALSE(cmd(MainCommand::DrawLinesCircles).enabled) << "re-enabled by the reference points";
  EXPECT_TRUE(cmd(MainCommand::SetRefPoints).visible);
  EXPECT_FALSE(cmd(MainCommand::SetPanZoom).enabled);
  // The full text matters, including the ampersand that marks the access key: here it stands
  // before the P, while the toggled captions have it before the a.
  EXPECT_EQ(cmd(MainCommand::SetPanZoom).caption, "Set&PanZoom On");
}

TEST(DisplaySettings, TogglesShowTheNextAction) {
  Program p("halvorn");
  // Looks the caption up at each call, so it reflects the click just made.
  const auto caption = [&](MainCommand c) { return p.controls.Command(c).caption; };

  p.controls.SetLineWidthClick();
  EXPECT_EQ(p.ws.display.LineWidth, 2);
  EXPECT_EQ(caption(MainCommand::SetLineWidth), "Set&LineWidth 1");
  p.controls.SetLineWidthClick();
  EXPECT_EQ(p.ws.display.LineWidth, 1);
  EXPECT_EQ(caption(MainCommand::SetLineWidth), "Set&LineWidth 2");

  p.controls.LargeFontClick();
  // The two axes have different factors, so both are checked on the way up and on the way back to
  // 1.
  EXPECT_EQ(p.ws.display.FontScaleX, 1.27f);
  EXPECT_EQ(p.ws.display.FontScaleY, 1.22f);
  EXPECT_EQ(caption(MainCommand::LargeFont), "SetSmall&Font");
  p.controls.LargeFontClick();
  EXPECT_EQ(p.ws.display.FontScaleX, 1);
  EXPECT_EQ(p.ws.display.FontScaleY, 1);
  EXPECT_EQ(caption(MainCommand::LargeFont), "SetLarge&Font");

  p.controls.SetBeepOnErrorClick();
  // The beep setting is the same ErrorCheckEnabled that decides whether the numeric guards raise
  // ErrorFlag.
  EXPECT_FALSE(p.ws.run.ErrorCheckEnabled);
  EXPECT_EQ(caption(MainCommand::SetBeepOnError), "Set&ErrorBeep On");
  p.controls.SetBeepOnErrorClick();
  EXPECT_TRUE(p.ws.run.ErrorCheckEnabled);
  EXPECT_EQ(caption(MainCommand::SetBeepOnError), "Set&ErrorBeep Off");

  p.controls.SetSteamClick();
  EXPECT_TRUE(p.ws.display.SteamDisplayOn);
  EXPECT_EQ(caption(MainCommand::SetSteam), "SetS&teamDisp Off");
  p.controls.SetSteamClick();
  EXPECT_EQ(caption(MainCommand::SetSteam), "SetS&teamDisp On");
}

TEST(DisplaySettings, GearDisplayCycle) {
  Program p("corvane");
  // The id of the offset dimension comes from the gear's presentation data, as it depends on the
  // gear.
  const int centId = p.gear->Presentation().mainWindow.centGearOffsetId;
  const float own = p.Dim(centId);
  // A zero offset would make shown at 0 and shown at its own offset look alike, so the cycle below
  // could not be checked.
  ASSERT_NE(own, 0);
  ASSERT_EQ(p.ws.run.CentGearShownOffset, own);
  struct Step {
    bool shown;
    float offset;
  };
  // Three states repeat, starting from shown at its own offset: hidden, shown at 0, shown at its
  // own offset. Five clicks run past the wrap to prove that it repeats.
  const Step cycle[] = {{false, 0}, {true, 0}, {true, own}, {false, 0}, {true, 0}};
  for (const Step& s : cycle) {
    p.controls.Center1Click();
    EXPECT_EQ(p.ws.display.CentGearShown, s.shown);
    EXPECT_EQ(p.ws.run.CentGearShownOffset, s.offset);
  }
  p.controls.Left1Click();
  EXPECT_FALSE(p.ws.display.LeftGearShown);
  p.controls.Right1Click();
  EXPECT_FALSE(p.ws.display.RightGearShown);
  p.controls.Right1Click();
  EXPECT_TRUE(p.ws.display.RightGearShown);

  // A gear whose offset dimension is 0 can never be hidden.
  const int leftId = p.gear->Presentation().mainWindow.leftGearOffsetId;
  // Set while the left gear is hidden, so the next click brings it back at 0.
  SetDimension(p.ws, leftId, 0);
  p.controls.Left1Click();  // hidden -> shown at 0
  // Hiding follows only from being shown at a nonzero offset, and the gear's own offset is now 0.
  // Three clicks, the length of a full cycle, therefore leave it shown.
  for (int i = 0; i < 3; ++i) {
    p.controls.Left1Click();
    EXPECT_TRUE(p.ws.display.LeftGearShown);
    EXPECT_EQ(p.ws.run.LeftGearShownOffset, 0);
  }
}

}  // namespace
}  // namespace gearsim
