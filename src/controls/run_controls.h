// The run controls of the control strip: the reverse-arm buttons and bar, the driver-angle
// buttons and bar, Run/Stop and the step buttons and bar; and the driver's advance per tick.
#pragma once

#include <array>

#include "controls/control_strip.h"
#include "model/workspace.h"

namespace gearsim {

// One band of the logarithmic step bar: positions up to `last` give this step and these
// SmallChange and LargeChange values of the driver-angle bar (hundredths of a degree).
struct StepBand {
  int last;
  float step;
  int smallChange;
  int largeChange;
};

extern const std::array<StepBand, 16> kStepBands;

// The band of a step-bar position (positions outside the bar's range fall in the end bands).
const StepBand& StepBandAt(int position);

class RunControls {
 public:
  // Installs the handlers of the reverse-arm, driver-angle and step bars on the strip.
  RunControls(ControlStrip& strip, GearCore& core, DisplayState& display);
  RunControls(const RunControls&) = delete;
  RunControls& operator=(const RunControls&) = delete;

  ControlStrip& Strip() { return strip_; }

  // Start-up, after the workspace's StartUp: the reverse-arm bar's range from RevArmToCentMax.
  void FormCreate();
  // The gear runs at start, so the driver-angle bar is disabled.
  void FormActivate();
  // The reverse-arm bar's range, -round(1000 RevArmToCentMax) .. +round(1000 RevArmToCentMax).
  void SetRevArmRange();

  void RunClick();
  // Starts the driver with the selected step, or stops it on a whole hundredth of a degree.
  void Start();
  void Stop();
  void CenterClick();
  // Recomputes mid gear from the dimensions, then puts the reverse arm there as "Cen" does.
  void FindRevArmCentClick();
  void FwdClick();
  void RevClick();
  void Deg00Click();
  void Deg180Click();
  void Step1Click();
  void Step10Click();
  void Step45Click();
  void SBRevArmChange(int position);
  void SBDrvAngChange(int position);
  void SBStepAngChange(int position);

  // Empties the six cut-off readings (every change of the reverse arm does).
  void ClearCutOffs();

  // The bar and buttons for a working state replaced as a whole (reset or opened), whose reverse
  // arm is at mid gear: the bar's range from the new dimensions, the bar at 0.
  void ShowReplacedState();

 private:
  // The bar at 0 and the buttons as they are with the reverse arm at mid gear.
  void ShowCentred();
  void StepButton(StripControl button, float step, int barPosition);
  void StopAt(float angle, int position, StripControl disable, StripControl enable);

  ControlStrip& strip_;
  GearCore& core_;
  DisplayState& display_;
};

}  // namespace gearsim
