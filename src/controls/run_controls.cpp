// The run controls: reverse arm, driver angle, Run/Stop and the step.
#include "controls/run_controls.h"

#include "model/presentation.h"
#include "model/reverse_range.h"

namespace gearsim {

namespace {

using C = StripControl;

// Bar positions are whole numbers, so scaled arm offsets and driver angles in hundredths go
// through this rounding before they reach the strip.
int RoundToInt(double value) { return RoundToScreen(value); }

}  // namespace

// clang-format off
const std::array<StepBand, 16> kStepBands{{
    {704, 0.01f, 1, 5},
    {1591, 0.02f, 2, 10},
    {2408, 0.03f, 3, 15},
    {3612, 0.05f, 5, 25},
    {4704, 0.1f, 10, 50},
    {5591, 0.2f, 20, 100},
    {6408, 0.3f, 30, 150},
    {7612, 0.5f, 50, 250},
    {8704, 1, 100, 500},
    {9591, 2, 200, 1000},
    {10408, 3, 300, 1500},
    {11612, 5, 500, 2500},
    {12704, 10, 1000, 4500},
    {13591, 20, 2000, 4500},
    {14408, 30, 3000, 4500},
    {14613, 45, 4500, 4500},
}};
// clang-format on

const StepBand& StepBandAt(int position) {
  // The bands are sorted by `last`, so the first match is the right one: position 8000 passes 7612
  // and stops at 8704, which is step 1. A position below 0 matches the first band, and one beyond
  // 14613 drops out of the loop to the last.
  for (const StepBand& band : kStepBands)
    if (position <= band.last) return band;
  return kStepBands.back();
}

RunControls::RunControls(ControlStrip& strip, GearCore& core, DisplayState& display)
    : strip_(strip), core_(core), display_(display) {
  // The handlers capture `this`, so the object must stay alive for as long as the strip can call
  // them.
  strip_.SetBarHandler(C::SBRevArm, [this](int position) { SBRevArmChange(position); });
  strip_.SetBarHandler(C::SBDrvAng, [this](int position) { SBDrvAngChange(position); });
  strip_.SetBarHandler(C::SBStepAng, [this](int position) { SBStepAngChange(position); });
}

void RunControls::ClearCutOffs() { display_.ClearCutOffTexts(); }

void RunControls::FormCreate() { SetRevArmRange(); }

void RunControls::FormActivate() { strip_.SetEnabled(C::SBDrvAng, false); }

void RunControls::SetRevArmRange() {
  // The range comes from the current dimensions and has to be set again whenever they are
  // replaced, as ShowReplacedState does.
  const RevArmScrollRange range = ReverseRangeOf(core_).ScrollRange();
  strip_.SetRange(C::SBRevArm, range.min, range.max);
}

void RunControls::SBRevArmChange(int position) {
  RunState& run = core_.run;
  const int sense = core_.gear->ForwardSense();
  const float centre = run.RevArmCentre;
  // The bar counts thousandths from mid gear towards forward, and the sense turns that into the
  // arm's own direction. With centre 0.1, sense -1 and position 250 the arm goes to 0.1 - 0.25 =
  // -0.15.
  run.RevArmPos = static_cast<float>(centre + sense * (position / 1000.0));
  // This takes the run state with the new RevArmPos already in it, so the order of the two lines
  // matters.
  run.direction = RunningDirection(run, sense);
  const ReverseRange range = ReverseRangeOf(core_);
  strip_.SetEnabled(C::Fwd, run.RevArmPos != range.FullForward());
  strip_.SetEnabled(C::Rev, run.RevArmPos != range.FullReverse());
  strip_.SetEnabled(C::Center, position != 0);
  ClearCutOffs();
}

void RunControls::FwdClick() {
  const ReverseRange range = ReverseRangeOf(core_);
  core_.run.RevArmPos = range.FullForward();
  const StripControlState& bar = strip_.State(C::SBRevArm);
  // The bar's end stands for range.max, so full gear lies at the share norm / max of it: norm 0.2,
  // max 0.25 and bar.max 250 give position 200.
  strip_.SetPosition(C::SBRevArm,
                     RoundToInt(static_cast<double>(range.norm) * bar.max / range.max));
  // The buttons are set after the bar because the bar's handler sets them too, from an arm
  // position in whole thousandths that need not equal the exact full-gear value.
  strip_.SetEnabled(C::Fwd, false);
  strip_.SetEnabled(C::Rev, true);
  strip_.SetEnabled(C::Center, true);
  ClearCutOffs();
}

void RunControls::RevClick() {
  const ReverseRange range = ReverseRangeOf(core_);
  core_.run.RevArmPos = range.FullReverse();
  const StripControlState& bar = strip_.State(C::SBRevArm);
  // bar.min is negative, so the same scaling lands on the reverse side: 0.2 * -250 / 0.25 = -200.
  strip_.SetPosition(C::SBRevArm,
                     RoundToInt(static_cast<double>(range.norm) * bar.min / range.max));
  strip_.SetEnabled(C::Rev, false);
  strip_.SetEnabled(C::Fwd, true);
  strip_.SetEnabled(C::Center, true);
  ClearCutOffs();
}

void RunControls::ShowCentred() {
  strip_.SetPosition(C::SBRevArm, 0);
  strip_.SetEnabled(C::Fwd, true);
  strip_.SetEnabled(C::Rev, true);
  strip_.SetEnabled(C::Center, false);
}

void RunControls::CenterClick() {
  // The bar goes first, as its handler writes RevArmPos; CentreReverseArm then has the last word
  // on the arm.
  ShowCentred();
  CentreReverseArm(core_, display_);
}

void RunControls::FindRevArmCentClick() {
  // Mid gear must be found before the bar moves, because the bar's handler works from
  // RevArmCentre.
  FindMidGear(core_, display_);
  ShowCentred();
}

void RunControls::ShowReplacedState() {
  SetRevArmRange();
  // The range can move the bar and its handler the arm; "Cen" puts both back at mid gear.
  CenterClick();
}

void RunControls::SBDrvAngChange(int position) {
  core_.run.DriverAngle = static_cast<float>(position / 100.0);
  // Any bar move enables both buttons, so StopAt must disable its own button after it has placed
  // the bar.
  strip_.SetEnabled(C::Deg180, true);
  strip_.SetEnabled(C::Deg00, true);
}

void RunControls::RunClick() {
  if (strip_.Running()) {
    Stop();
  } else {
    Start();
  }
}

void RunControls::Start() {
  // StepAngle is the advance in force and is 0 while stopped; SelectedStep keeps the choice across
  // stops.
  core_.run.StepAngle = core_.run.SelectedStep;
  strip_.SetEnabled(C::SBDrvAng, false);
  strip_.SetRunning(true);
  strip_.SetEnabled(C::Deg00, true);
  strip_.SetEnabled(C::Deg180, true);
}

void RunControls::Stop() {
  RunState& run = core_.run;
  // The bar's handler sets DriverAngle to the bar value, so a stopped angle is a whole number
  // of hundredths.
  strip_.SetPosition(C::SBDrvAng, RoundToInt(static_cast<double>(run.DriverAngle) * 100));
  run.StepAngle = 0;
  strip_.SetEnabled(C::SBDrvAng, true);
  strip_.SetRunning(false);
  strip_.SetEnabled(C::Deg00, true);
  strip_.SetEnabled(C::Deg180, true);
}

// `angle` in degrees and `position` in hundredths must name the same angle, as 180 and 18000 do,
// since the bar's handler recomputes DriverAngle from the position.
void RunControls::StopAt(float angle, int position, StripControl disable, StripControl enable) {
  core_.run.DriverAngle = angle;
  strip_.SetPosition(C::SBDrvAng, position);
  core_.run.StepAngle = 0;
  strip_.SetEnabled(C::SBDrvAng, true);
  strip_.SetRunning(false);
  strip_.SetEnabled(disable, false);
  strip_.SetEnabled(enable, true);
}

void RunControls::Deg00Click() { StopAt(0, 0, C::Deg00, C::Deg180); }

void RunControls::Deg180Click() { StopAt(180, 18000, C::Deg180, C::Deg00); }

void RunControls::SBStepAngChange(int position) {
  RunState& run = core_.run;
  if (!run.StepBarArmed) {
    // A step typed in the dialog stays as typed; the next change is handled normally.
    run.StepBarArmed = true;
  } else {
    const StepBand& band = StepBandAt(position);
    run.SelectedStep = band.step;
    strip_.SetSmallChange(C::SBDrvAng, band.smallChange);
    strip_.SetLargeChange(C::SBDrvAng, band.largeChange);
    // A stopped gear keeps StepAngle at 0 here, otherwise moving the step bar would set it going.
    if (strip_.Running()) run.StepAngle = run.SelectedStep;
  }
  // Exact comparison works because 1, 10 and 45 have exact float values; a typed 10 disables its
  // button just as the bar does.
  strip_.SetEnabled(C::Step10, run.SelectedStep != 10);
  strip_.SetEnabled(C::Step45, run.SelectedStep != 45);
  strip_.SetEnabled(C::Step1, run.SelectedStep != 1);
}

// barPosition must lie in the band of the same step, because the bar's handler derives
// SelectedStep from it again: 8000 gives 1, 12000 gives 10 and 14613 gives 45.
void RunControls::StepButton(StripControl button, float step, int barPosition) {
  strip_.SetEnabled(button, false);
  core_.run.SelectedStep = step;
  if (strip_.Running()) core_.run.StepAngle = step;
  strip_.SetPosition(C::SBStepAng, barPosition);
}

void RunControls::Step1Click() { StepButton(C::Step1, 1, 8000); }
void RunControls::Step10Click() { StepButton(C::Step10, 10, 12000); }
void RunControls::Step45Click() { StepButton(C::Step45, 45, 14613); }

}  // namespace gearsim
