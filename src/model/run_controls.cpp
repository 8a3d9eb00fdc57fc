// Control strip state and the handlers of the run controls, view controls and display settings.
#include "model/run_controls.h"

#include <cmath>

#include "model/presentation.h"

namespace gearsim {

namespace {

using C = StripControl;
using K = StripKind;

// Only the fields shared by all kinds are filled. The bar fields keep their default 0, so SetRange
// and SetPosition have no useful range to work with on a button.
constexpr StripControlInfo Button(C id, std::string_view name, int x, int y, int w, int h,
                                  std::string_view caption, std::string_view hint,
                                  bool visible = true, bool enabled = true) {
  return {id, K::Button, name, x, y, w, h, caption, hint, visible, enabled};
}

// The `visible` flag comes before the range here, unlike in Button, where it is near the end. Bars
// are 121 pixels wide and start enabled, so neither is a parameter.
constexpr StripControlInfo Bar(C id, std::string_view name, int x, int y, int h,
                               std::string_view hint, bool visible, int min, int max,
                               int smallChange, int largeChange, int position = 0) {
  return {id,   K::Bar,  name, x,   y,   121,         h,           "",
          hint, visible, true, min, max, smallChange, largeChange, position};
}

// Panels carry no caption or hint, and only their visibility changes from entry to entry.
constexpr StripControlInfo Panel(C id, std::string_view name, int x, int y, int w, int h,
                                 bool visible) {
  return {id, K::Panel, name, x, y, w, h, "", "", visible, true};
}

// Controls the screen data switch hides, and those it shows again.
// clang-format off
constexpr std::array kHiddenWithScreenData{
    C::Panel1,     C::Panel2,     C::Panel3,     C::Panel4,       C::Panel5,     C::Panel6,
    C::Panel7,     C::Panel8,     C::Panel9,     C::Panel10,      C::Panel11,    C::Panel12,
    C::Preset1,    C::Preset2,    C::Preset3,    C::Preset4,      C::Preset5,    C::Preset6,
    C::Preset0,    C::NormVHZ,    C::RefPt1,     C::RefPt2,       C::Rev,        C::Center,
    C::Fwd,        C::Deg180,     C::Run,        C::Deg00,        C::Step1,      C::Step10,
    C::Step45,     C::RefPt1Zero, C::RefPt2Zero, C::DataTableBut, C::SBPanVert,  C::SBPanHorz,
    C::SBZoom,     C::SBRevArm,   C::SBDrvAng,   C::SBStepAng,    C::SBRef1Vert, C::SBRef1Horz,
    C::SBRef2Vert, C::SBRef2Horz, C::SBDynVar1,  C::SBDynVar2,    C::SBDynVar3,  C::SBDynVar4,
};
// clang-format on

// clang-format off
constexpr std::array kShownWithScreenData{
    C::Panel1,  C::Panel2,   C::Panel3,   C::Panel4,    C::Panel9,  C::Panel10,   C::Panel12,
    C::Preset1, C::Preset2,  C::Preset3,  C::Preset4,   C::Preset5, C::Preset6,   C::Preset0,
    C::NormVHZ, C::RefPt1,   C::RefPt2,   C::Rev,       C::Center,  C::Fwd,       C::Deg180,
    C::Run,     C::Deg00,    C::Step1,    C::Step10,    C::Step45,  C::SBPanVert, C::SBPanHorz,
    C::SBZoom,  C::SBRevArm, C::SBDrvAng, C::SBStepAng,
};
// clang-format on

// Menu items that work only while the screen data is shown; the lines-and-circles item is
// disabled with them but re-enabled only by the reference points.
// clang-format off
constexpr std::array kCommandsWithScreenData{
    MainCommand::SetDriverAng, MainCommand::CalcCentRevArm, MainCommand::DynamicVari,
    MainCommand::ReferPoints,  MainCommand::PivotData,
};
// clang-format on

constexpr std::array kPanZoomBars{C::SBPanVert, C::SBPanHorz, C::SBZoom};

// Limits of the zoomed scale.
constexpr double kMaxViewScale = 3000;
// The lower limit stays above zero because SBZoomChange divides by the scale that an earlier zoom
// step stored.
constexpr double kMinViewScale = 0.5;
// The screen point a zoom step keeps in place.
constexpr double kZoomCentreX = 320;
constexpr double kZoomCentreY = 240;

// Every angle, arm position and range turned into a bar position here goes through this one
// function, so they all round alike.
int RoundToInt(double value) { return RoundToScreen(value); }

}  // namespace

// clang-format off
const std::array<StripControlInfo, kStripControlCount> kStripControls{{
    Button(C::Preset1, "Preset1", 5, 25, 14, 14, "1", "Pan & Zoom to Preset 1"),
    Button(C::Preset2, "Preset2", 19, 25, 14, 14, "2", "Pan & Zoom to Preset 2"),
    Button(C::Preset3, "Preset3", 33, 25, 14, 14, "3", "Pan & Zoom to Preset 3"),
    Button(C::Preset4, "Preset4", 47, 25, 14, 14, "4", "Pan & Zoom to Preset 4"),
    Button(C::Preset5, "Preset5", 61, 25, 14, 14, "5", "Pan & Zoom to Preset 5"),
    Button(C::Preset6, "Preset6", 5, 39, 14, 14, "6", "Pan & Zoom to Preset 6"),
    Button(C::Preset0, "Preset0", 19, 39, 14, 14, "P", "Select First to Change Presets"),
    Button(C::NormVHZ, "NormVHZ", 33, 39, 42, 14, "Norm", "Return Pan & Zoom to Normal", true,
           false),
    Button(C::RefPt1, "RefPt1", 5, 53, 35, 14, "RP1", "Pan to Ref Point 1", true, false),
    Button(C::RefPt2, "RefPt2", 40, 53, 35, 14, "RP2", "Pan to Ref Point 2", true, false),
    Bar(C::SBPanVert, "SBPanVert", 76, 26, 12, "Pan Vertical", true, -500, 500, 1, 10),
    Bar(C::SBPanHorz, "SBPanHorz", 76, 40, 12, "Pan Horizontal", true, -500, 500, 1, 10),
    Bar(C::SBZoom, "SBZoom", 76, 54, 12, "Zoom In / Out", true, -200, 200, 1, 10),
    Button(C::Rev, "Rev", 252, 25, 28, 14, "Rev", "Set Reverse Arm to Normal Reverse"),
    Button(C::Center, "Center", 280, 25, 27, 14, "Cen", "Set Reverse Arm to Mid Gear", true, false),
    Button(C::Fwd, "Fwd", 307, 25, 28, 14, "Fwd", "Set Reverse Arm to Normal Forward"),
    Button(C::Deg180, "Deg180", 252, 39, 25, 14, "180", "Set Driver Angle to 180 Deg"),
    Button(C::Run, "Run", 277, 39, 36, 14, "Stop", "Start / Stop Driver Rotation"),
    Button(C::Deg00, "Deg00", 313, 39, 22, 14, "0.0", "Set Driver to 0 Deg"),
    Button(C::Step1, "Step1", 252, 53, 25, 14, "1.0", "Set Driver Step Angle to 1 Deg"),
    Button(C::Step10, "Step10", 277, 53, 29, 14, "10.0", "Set Driver Step Angle to 10 Deg", true,
           false),
    Button(C::Step45, "Step45", 306, 53, 29, 14, "45.0", "Set Driver Step Angle to 45 Deg"),
    Bar(C::SBRevArm, "SBRevArm", 336, 26, 12, "Set Reverse Arm Between Max & Min", true, 0, 0, 1,
        20),
    Bar(C::SBDrvAng, "SBDrvAng", 336, 40, 12, "Set Driver Angle From 0 to 360 Deg", true, -4000,
        40000, 1000, 4500),
    Bar(C::SBStepAng, "SBStepAng", 336, 54, 12, "Set Driver Step Angle to Predefined Values", true,
        0, 14613, 920, 2760, 12000),
    Bar(C::SBRef1Vert, "SBRef1Vert", 20, 72, 10, "Change Ref Point 1 Vert", false, -5000, 5000, 1,
        25),
    Bar(C::SBRef1Horz, "SBRef1Horz", 20, 84, 10, "Change Ref Point 1 Horz", false, -10000, 10000, 1,
        25),
    Bar(C::SBRef2Vert, "SBRef2Vert", 20, 96, 10, "Change Ref Point 2 Vert", false, -5000, 5000, 1,
        25),
    Bar(C::SBRef2Horz, "SBRef2Horz", 20, 108, 10, "Change Ref Point 2 Horz", false, -10000, 10000,
        1, 25),
    Button(C::RefPt1Zero, "RefPt1Zero", 5, 72, 14, 23, "0", "Zero Reference Point 1", false, false),
    Button(C::RefPt2Zero, "RefPt2Zero", 5, 95, 14, 23, "0", "Zero Reference Point 2", false, false),
    Bar(C::SBDynVar1, "SBDynVar1", 253, 72, 10, "Change Last Variable Clicked", false, -200, 200, 1,
        10),
    Bar(C::SBDynVar2, "SBDynVar2", 253, 84, 10, "Change Next to Last Variable Clicked", false, -200,
        200, 1, 10),
    Bar(C::SBDynVar3, "SBDynVar3", 253, 96, 10, "Change 2nd to Last Variable Clicked", false, -200,
        200, 1, 10),
    Bar(C::SBDynVar4, "SBDynVar4", 253, 108, 10, "Change 3rd to Last Variable Clicked", false, -200,
        200, 1, 10),
    Button(C::UnDoDn, "UnDoDn", 280, 127, 40, 16, "UnDo", "", false, false),
    Button(C::DataTableBut, "DataTableBut", 2, 214, 60, 15, "DataTable", "", false),
    Panel(C::Panel1, "Panel1", 0, 67, 539, 4, true),
    Panel(C::Panel2, "Panel2", 247, 26, 4, 41, true),
    Panel(C::Panel3, "Panel3", 539, 26, 4, 121, true),
    Panel(C::Panel4, "Panel4", 539, 146, 174, 4, true),
    Panel(C::Panel5, "Panel5", 0, 120, 251, 4, false),
    Panel(C::Panel6, "Panel6", 247, 72, 4, 49, false),
    Panel(C::Panel7, "Panel7", 247, 72, 4, 49, false),
    Panel(C::Panel8, "Panel8", 247, 120, 292, 4, false),
    Panel(C::Panel9, "Panel9", 539, 70, 0, 0, false),
    Panel(C::Panel10, "Panel10", 0, 26, 4, 41, true),
    Panel(C::Panel11, "Panel11", 0, 72, 4, 49, false),
    Panel(C::Panel12, "Panel12", 711, 26, 4, 123, true),
}};
// clang-format on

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
  // The scan takes the first band whose `last` is not below the position, so kStepBands must stay
  // in ascending order. Position 12000 passes 11612 and stops at 12704, which gives a step of 10
  // degrees.
  for (const StepBand& band : kStepBands)
    if (position <= band.last) return band;
  // Reached only for positions above 14613, the end of the last band. Negative positions already
  // matched the first band.
  return kStepBands.back();
}

void AdvanceDriver(RunState& run) {
  if (run.direction == Direction::Fwd) {
    run.DriverAngle += run.StepAngle;
  } else {
    run.DriverAngle -= run.StepAngle;
  }
  // Compared in double, so an angle of exactly 360.1f (a little above 360.1) wraps.
  if (run.DriverAngle > 360.1) run.DriverAngle -= 360;
  if (run.DriverAngle < 0) run.DriverAngle += 360;
}

// Copies the changeable part of the two tables into live state, while names, places and hints stay
// in kStripControls. Positions are written directly and not through SetPosition, so no change
// handler runs and the workspace is left as it was given.
RunControls::RunControls(Workspace& ws) : ws_(ws) {
  for (const StripControlInfo& info : kStripControls) {
    StripControlState& s = controls_[Index(info.id)];
    s.visible = info.visible;
    s.enabled = info.enabled;
    s.caption = info.caption;
    s.min = info.min;
    s.max = info.max;
    s.smallChange = info.smallChange;
    s.largeChange = info.largeChange;
    s.position = info.position;
  }
  // Commands are stored by their id, as the controls are, so the order of kCommands does not
  // matter to this loop.
  for (const CommandInfo& info : kCommands) {
    CommandState& s = commands_[static_cast<std::size_t>(info.id)];
    s.caption = info.caption;
    s.enabled = info.enabledAtStart;
    s.visible = info.visibleAtStart;
  }
}

// Limits the position first and compares it afterwards, so pushing a bar further against its end
// counts as no change and runs nothing. A true result does not mean the bar still stands at
// `position`, because the handler may have moved it again.
bool RunControls::SetPosition(StripControl bar, int position) {
  StripControlState& s = Mut(bar);
  if (position < s.min) position = s.min;
  if (position > s.max) position = s.max;
  // This return also ends the recursion of the pan and zoom bars. Their handler sets the bar to 0,
  // runs once more with 0, and its second request for 0 stops here.
  if (position == s.position) return false;
  // The position must be stored before the handler runs. A pan handler sets its bar back to 0 from
  // inside the call, and storing afterwards would overwrite that 0 with the old value.
  s.position = position;
  OnBarChange(bar, position);
  return true;
}

void RunControls::SetRange(StripControl bar, int min, int max) {
  StripControlState& s = Mut(bar);
  s.min = min;
  // A reversed range collapses to the single value `min`, so the limits used by SetPosition stay
  // in order.
  s.max = max < min ? min : max;
  // Passing the bar its own position applies the new limits. A bar at 1800 whose range shrinks to
  // -1500..1500 moves to 1500 and runs its handler; one already inside the range does nothing.
  SetPosition(bar, s.position);
}

// A later handler replaces an earlier one. The handler is called only for bars that OnBarChange
// does not name in its switch, so setting one for a pan, zoom, reverse-arm, driver-angle or step
// bar has no effect.
void RunControls::SetBarHandler(StripControl bar, std::function<void(int)> handler) {
  barHandlers_[Index(bar)] = std::move(handler);
}

void RunControls::OnBarChange(StripControl bar, int position) {
  switch (bar) {
    case C::SBRevArm: SBRevArmChange(position); return;
    case C::SBDrvAng: SBDrvAngChange(position); return;
    case C::SBStepAng: SBStepAngChange(position); return;
    case C::SBPanVert: SBPanVertChange(position); return;
    case C::SBPanHorz: SBPanHorzChange(position); return;
    case C::SBZoom: SBZoomChange(position); return;
    default:
      // An empty std::function tests false, so a bar without a handler simply keeps its new
      // position.
      if (const auto& handler = barHandlers_[Index(bar)]) handler(position);
      return;
  }
}

// Looked up on each call and not kept in this class, so the next button press or range update
// works with the dimension as it then stands.
float RunControls::RevArmToCentNorm() const {
  return GetDimension(ws_, ws_.gear->RevArmToCentNormId());
}

float RunControls::RevArmToCentMax() const {
  return GetDimension(ws_, ws_.gear->RevArmToCentMaxId());
}

// The sense turns "forward" into a direction of the arm. With a centre of 2, a normal distance of
// 1.5 and a sense of -1, forward normal is 0.5 and ReverseNormal gives 3.5.
float RunControls::ForwardNormal() const {
  return static_cast<float>(ws_.run.RevArmCentre +
                            ws_.gear->ForwardSense() * static_cast<double>(RevArmToCentNorm()));
}

float RunControls::ReverseNormal() const {
  return static_cast<float>(ws_.run.RevArmCentre -
                            ws_.gear->ForwardSense() * static_cast<double>(RevArmToCentNorm()));
}

void RunControls::ClearCutOffs() { ws_.display.ClearCutOffTexts(); }

void RunControls::FormCreate() { SetRevArmRange(); }

void RunControls::FormActivate() { SetEnabled(C::SBDrvAng, false); }

void RunControls::SetRevArmRange() {
  const double max = RevArmToCentMax();
  // One bar unit is a thousandth of the dimension's unit, so a maximum of 1.75 gives -1750..1750.
  // An arm bar standing at 0 stays there, and its handler does not run.
  SetRange(C::SBRevArm, RoundToInt(max * -1000), RoundToInt(max * 1000));
}

// --- Run controls -------------------------------------------------------------------------

void RunControls::SBRevArmChange(int position) {
  RunState& run = ws_.run;
  // Positive bar positions mean forward whichever way the gear's sense points. With a centre of 2,
  // a sense of -1 and position 500, the arm goes to 1.5, and -1 * (1.5 - 2) is positive, so the
  // direction is Fwd.
  const int sense = ws_.gear->ForwardSense();
  const float centre = run.RevArmCentre;
  run.RevArmPos = static_cast<float>(centre + sense * (position / 1000.0));
  // Mid gear itself counts as forward.
  run.direction = sense * (run.RevArmPos - centre) < 0 ? Direction::Rev : Direction::Fwd;
  // These are exact float comparisons against a position made of whole thousandths. A normal
  // distance with finer decimals may never match, which is why FwdClick and RevClick set the
  // buttons themselves afterwards.
  SetEnabled(C::Fwd, run.RevArmPos != ForwardNormal());
  SetEnabled(C::Rev, run.RevArmPos != ReverseNormal());
  // Mid gear is judged by the bar position, an integer, so no float rounding enters into it.
  SetEnabled(C::Center, position != 0);
  ClearCutOffs();
}

void RunControls::FwdClick() {
  // This value lasts only if the bar already stands at the right place. Otherwise SBRevArmChange
  // runs and replaces it with the arm position rounded to the bar's thousandths.
  ws_.run.RevArmPos = ForwardNormal();
  const StripControlState& bar = State(C::SBRevArm);
  // Scales the normal distance to the bar: 1.5 out of a maximum of 2, on a bar that ends at 2000,
  // gives 1500. The bar's handler also sets the running direction.
  SetPosition(C::SBRevArm,
              RoundToInt(static_cast<double>(RevArmToCentNorm()) * bar.max / RevArmToCentMax()));
  // The button states come after SetPosition, because the handler sets the same three from its own
  // comparisons and would undo them.
  SetEnabled(C::Fwd, false);
  SetEnabled(C::Rev, true);
  SetEnabled(C::Center, true);
  ClearCutOffs();
}

void RunControls::RevClick() {
  ws_.run.RevArmPos = ReverseNormal();
  const StripControlState& bar = State(C::SBRevArm);
  // Uses `bar.min`, which is negative, so the same distance lands on the reverse half of the bar:
  // 1.5 of 2 with a minimum of -2000 gives -1500.
  SetPosition(C::SBRevArm,
              RoundToInt(static_cast<double>(RevArmToCentNorm()) * bar.min / RevArmToCentMax()));
  SetEnabled(C::Rev, false);
  SetEnabled(C::Fwd, true);
  SetEnabled(C::Center, true);
  ClearCutOffs();
}

void RunControls::CenterClick() {
  SetPosition(C::SBRevArm, 0);
  // Needed when the bar already stands at 0: its handler does not run then, yet the arm must still
  // follow a centre that has changed, as it can after FindRevArmCentClick.
  ws_.run.RevArmPos = ws_.run.RevArmCentre;
  SetEnabled(C::Fwd, true);
  SetEnabled(C::Rev, true);
  SetEnabled(C::Center, false);
  ClearCutOffs();
}

void RunControls::FindRevArmCentClick() {
  // Mid gear is worked out first because CenterClick copies RevArmCentre into the arm position.
  ws_.gear->MidGearPosition(ws_);
  CenterClick();
}

void RunControls::SBDrvAngChange(int position) {
  // The bar counts hundredths of a degree, so 4500 is 45 degrees, and its range of -4000..40000
  // allows -40 to 400 degrees.
  ws_.run.DriverAngle = static_cast<float>(position / 100.0);
  // Any move may leave 0 or 180, so both buttons become usable. StopAt relies on running after
  // this to disable its own button again.
  SetEnabled(C::Deg180, true);
  SetEnabled(C::Deg00, true);
}

void RunControls::RunClick() {
  RunState& run = ws_.run;
  // The caption of the Run button is the running flag: "Stop" means the driver turns. Changing
  // that caption anywhere changes what the next click does.
  if (Running()) {
    // The bar's handler sets DriverAngle to the bar value, so a stopped angle is a whole number
    // of hundredths.
    SetPosition(C::SBDrvAng, RoundToInt(static_cast<double>(run.DriverAngle) * 100));
    run.StepAngle = 0;
    SetEnabled(C::SBDrvAng, true);
    SetCaption(C::Run, captions::kRun);
  } else {
    // SelectedStep keeps the chosen step while the driver stands still with StepAngle 0, so
    // starting again resumes at the same step.
    run.StepAngle = run.SelectedStep;
    SetEnabled(C::SBDrvAng, false);
    SetCaption(C::Run, captions::kStop);
  }
  SetEnabled(C::Deg00, true);
  SetEnabled(C::Deg180, true);
}

void RunControls::StopAt(float angle, int position, StripControl disable, StripControl enable) {
  // Set directly because the bar may already be at `position`. After a stop at 180 and a new run
  // the bar still reads 18000 unless something moved it, so SetPosition would change nothing and
  // the driver would keep its running angle.
  ws_.run.DriverAngle = angle;
  SetPosition(C::SBDrvAng, position);
  ws_.run.StepAngle = 0;
  SetEnabled(C::SBDrvAng, true);
  SetCaption(C::Run, captions::kRun);
  // Comes after SetPosition, whose handler enables both angle buttons.
  SetEnabled(disable, false);
  SetEnabled(enable, true);
}

void RunControls::Deg00Click() { StopAt(0, 0, C::Deg00, C::Deg180); }

// The angle and the bar position must describe the same place: 180 degrees is 18000 hundredths.
void RunControls::Deg180Click() { StopAt(180, 18000, C::Deg180, C::Deg00); }

void RunControls::SBStepAngChange(int position) {
  RunState& run = ws_.run;
  // The flag swallows one change only. The button states below are still updated, so a typed step
  // of 10 disables the "10.0" button.
  if (!run.StepBarArmed) {
    // A step typed in the dialog stays as typed; the next change is handled normally.
    run.StepBarArmed = true;
  } else {
    const StepBand& band = StepBandAt(position);
    run.SelectedStep = band.step;
    // The driver-angle bar then moves in units of the chosen step: position 12000 selects 10
    // degrees and a small change of 1000 hundredths.
    SetSmallChange(C::SBDrvAng, band.smallChange);
    SetLargeChange(C::SBDrvAng, band.largeChange);
    // A running driver takes the new step at once. A stopped one must keep StepAngle 0 and picks
    // the step up in RunClick.
    if (State(C::Run).caption == captions::kStop) run.StepAngle = run.SelectedStep;
  }
  // Exact comparison works here because 1, 10 and 45 have exact float values.
  SetEnabled(C::Step10, run.SelectedStep != 10);
  SetEnabled(C::Step45, run.SelectedStep != 45);
  SetEnabled(C::Step1, run.SelectedStep != 1);
}

void RunControls::StepButton(StripControl button, float step, int barPosition) {
  SetEnabled(button, false);
  // Stored here as well as by the bar's handler, since the handler does not run if the bar is
  // already in place and keeps SelectedStep untouched when StepBarArmed is false.
  ws_.run.SelectedStep = step;
  if (State(C::Run).caption == captions::kStop) ws_.run.StepAngle = step;
  SetPosition(C::SBStepAng, barPosition);
}

// The bar positions of these three buttons must lie in the bands with the same step, or the
// handler would replace it: 8000 falls in 7613..8704 (1), 12000 in 11613..12704 (10), and 14613
// ends the last band (45).
void RunControls::Step1Click() { StepButton(C::Step1, 1, 8000); }
void RunControls::Step10Click() { StepButton(C::Step10, 10, 12000); }
void RunControls::Step45Click() { StepButton(C::Step45, 45, 14613); }

// --- View controls ------------------------------------------------------------------------

double RunControls::PanStep(std::size_t slot, int position) {
  // Runs for the reset to 0 too, so code that wants "Norm" disabled must do that after moving the
  // bars.
  SetEnabled(C::NormVHZ, true);
  // Each bar has its own slot, 0 vertical, 1 horizontal and 2 zoom, so the scroll state of one
  // does not mix with another's.
  return ScrollStep(panSteps_[slot], position, kPanZoomStep);
}

void RunControls::SBPanVertChange(int position) {
  const double d = PanStep(0, position);
  ViewTransform& v = ws_.view.current;
  // The vertical step is subtracted, while SBPanHorzChange adds its step.
  v.ViewYOffset = static_cast<float>(v.ViewYOffset - d);
  // The reset comes last because it runs this handler again with 0, and that inner run must start
  // from the offset just stored.
  SetPosition(C::SBPanVert, 0);
}

void RunControls::SBPanHorzChange(int position) {
  const double d = PanStep(1, position);
  ViewTransform& v = ws_.view.current;
  v.ViewXOffset = static_cast<float>(v.ViewXOffset + d);
  SetPosition(C::SBPanHorz, 0);
}

void RunControls::SBZoomChange(int position) {
  const double d = PanStep(2, position);
  ViewTransform& v = ws_.view.current;
  const double s = v.ViewScale;
  // The step is a percentage of the present scale: a scale of 100 and a step of 10 give 110. Equal
  // steps therefore change a large scale by more than a small one.
  const double scaled = s + s * d * 0.01;
  // The offsets follow the unlimited scale, so that (320, 240) stays where it is.
  v.ViewXOffset = static_cast<float>((v.ViewXOffset - kZoomCentreX) * scaled / s + kZoomCentreX);
  // Stretches the distance from the centre by the same ratio as the scale. An offset of 140 with
  // the scale going from 100 to 110 becomes (140 - 240) * 1.1 + 240 = 130.
  v.ViewYOffset = static_cast<float>((v.ViewYOffset - kZoomCentreY) * scaled / s + kZoomCentreY);
  double limited = scaled;
  if (limited > kMaxViewScale) limited = kMaxViewScale;
  if (limited < kMinViewScale) limited = kMinViewScale;
  v.ViewScale = static_cast<float>(limited);
  SetPosition(C::SBZoom, 0);
}

void RunControls::NormVHZClick() {
  // The bars go to 0 before the home view is loaded, because a bar that moves runs its handler and
  // changes the current view.
  for (StripControl bar : kPanZoomBars) SetPosition(bar, 0);
  ws_.view.current = ws_.view.HomeView;
  // Must follow the bar resets, which enable this button through PanStep.
  SetEnabled(C::NormVHZ, false);
  SetEnabled(C::Preset0, true);
}

void RunControls::Preset0Click() {
  // Slot 0 holds the captured view, and the disabled "P" button is the only mark that a capture is
  // waiting for PresetClick. Enabling that button elsewhere drops the capture.
  ws_.view.PresetTable[0] = ws_.view.current;
  SetEnabled(C::Preset0, false);
  SetEnabled(C::NormVHZ, true);
}

void RunControls::PresetClick(int k) {
  // Slot 0 is refused as well, since it is the capture slot and not a preset.
  if (k < 1 || k > 6) return;
  auto& table = ws_.view.PresetTable;
  const auto slot = static_cast<std::size_t>(k);
  // "P" pressed before: this preset takes the view captured then.
  if (!State(C::Preset0).enabled) table[slot] = table[0];
  // After a capture this shows the captured view, even if the user has panned since pressing "P".
  ws_.view.current = table[slot];
  SetEnabled(C::NormVHZ, true);
  // Ends the capture, so the next preset click recalls a view and does not overwrite one.
  SetEnabled(C::Preset0, true);
}

void RunControls::SetPanZoomClick() {
  // Every caption except the "Off" one means the bars are to be shown. Testing for "Off" covers
  // both spellings of the "On" caption, including the one set when the screen data comes back.
  const bool show = Command(MainCommand::SetPanZoom).caption != captions::kPanZoomOff;
  SetCommandCaption(MainCommand::SetPanZoom, show ? captions::kPanZoomOff : captions::kPanZoomOn);
  for (StripControl bar : kPanZoomBars) SetVisible(bar, show);
}

// --- Display settings ---------------------------------------------------------------------

void RunControls::SetScreenDataClick() {
  DisplayState& d = ws_.display;
  if (d.ScreenDataOn) {
    d.ScreenDataOn = false;
    SetCommandCaption(MainCommand::SetScreenData, captions::kScreenDataOn);
    // This list is longer than the one used to show things again. The reference-point and
    // dynamic-variable bars, the zero buttons, the data table button and some panels stay hidden
    // when the screen data returns.
    for (StripControl c : kHiddenWithScreenData) SetVisible(c, false);
    toolBarVisible_ = false;
    for (MainCommand c : kCommandsWithScreenData) SetCommandEnabled(c, false);
    SetCommandEnabled(MainCommand::DrawLinesCircles, false);
    SetCommandVisible(MainCommand::SetRefPoints, false);
    // The pan and zoom bars have just been hidden, so this item becomes the way to bring them back
    // without the rest of the strip.
    SetCommandEnabled(MainCommand::SetPanZoom, true);
    ws_.dynamic.DynamicVariablesOn = false;
    ws_.dynamic.UndoLineOn = false;
    // Called after the state here is switched over, so the handler sees the screen data already
    // off. The test is needed because calling an empty std::function throws.
    if (screenDataOff_) screenDataOff_();
  } else {
    d.ScreenDataOn = true;
    SetCommandCaption(MainCommand::SetScreenData, captions::kScreenDataOff);
    for (StripControl c : kShownWithScreenData) SetVisible(c, true);
    toolBarVisible_ = true;
    for (MainCommand c : kCommandsWithScreenData) SetCommandEnabled(c, true);
    SetCommandVisible(MainCommand::SetRefPoints, true);
    SetCommandEnabled(MainCommand::SetPanZoom, false);
    // The bars are visible with the screen data, so the item is disabled and its caption set to
    // "On". When the screen data next goes off and hides the bars, the first click on the item
    // shows them.
    SetCommandCaption(MainCommand::SetPanZoom, captions::kPanZoomOnAfterScreenData);
  }
}

void RunControls::SetSteamClick() {
  bool& on = ws_.display.SteamDisplayOn;
  on = !on;
  // The caption names what the next click will do, not the present state, so it reads "Off" while
  // the display is on. The beep and line-width items follow the same rule.
  SetCommandCaption(MainCommand::SetSteam, on ? captions::kSteamOff : captions::kSteamOn);
}

void RunControls::SetBeepOnErrorClick() {
  bool& on = ws_.run.ErrorCheckEnabled;
  on = !on;
  SetCommandCaption(MainCommand::SetBeepOnError, on ? captions::kBeepOff : captions::kBeepOn);
}

void RunControls::SetLineWidthClick() {
  int& width = ws_.display.LineWidth;
  // Any width other than 1 goes back to 1, so the toggle recovers from a value it did not set
  // itself.
  width = width == 1 ? 2 : 1;
  SetCommandCaption(MainCommand::SetLineWidth,
                    width == 2 ? captions::kLineWidth1 : captions::kLineWidth2);
}

void RunControls::LargeFontClick() {
  DisplayState& d = ws_.display;
  // The caption is the state here: "SetLarge&Font" means the small font is in use. Both scale
  // factors must change together with it.
  if (Command(MainCommand::LargeFont).caption == captions::kLargeFont) {
    SetCommandCaption(MainCommand::LargeFont, captions::kSmallFont);
    d.FontScaleX = kLargeFontScaleX;
    d.FontScaleY = kLargeFontScaleY;
  } else {
    SetCommandCaption(MainCommand::LargeFont, captions::kLargeFont);
    d.FontScaleX = 1;
    d.FontScaleY = 1;
  }
}

// No separate counter is kept: `shown` and whether `shownOffset` is zero together tell which stage
// of the cycle the gear is in.
void RunControls::CycleGearDisplay(bool& shown, float& shownOffset, int offsetId) {
  // Hidden -> over the right gear (offset 0) -> at its own offset -> hidden.
  if (!shown) {
    shown = true;
    shownOffset = 0;
  } else if (shownOffset != 0) {
    shown = false;
    shownOffset = 0;
  } else {
    // The dimension is read when this stage is reached and then kept, so a later edit of it does
    // not move the gear through this method until the cycle comes round again.
    shownOffset = GetDimension(ws_, offsetId);
  }
}

void RunControls::Right1Click() { ws_.display.RightGearShown = !ws_.display.RightGearShown; }

// The gear type supplies the id of the offset dimension, so the same cycle serves different gears.
// Left1Click does the same with its own flag, offset and id.
void RunControls::Center1Click() {
  CycleGearDisplay(ws_.display.CentGearShown, ws_.run.CentGearShownOffset,
                   ws_.gear->Presentation().mainWindow.centGearOffsetId);
}

void RunControls::Left1Click() {
  CycleGearDisplay(ws_.display.LeftGearShown, ws_.run.LeftGearShownOffset,
                   ws_.gear->Presentation().mainWindow.leftGearOffsetId);
}

}  // namespace gearsim
