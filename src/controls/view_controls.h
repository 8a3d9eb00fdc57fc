// The view controls of the control strip: the pan and zoom bars, "Norm", the presets and the
// pan-and-zoom menu item.
#pragma once

#include <array>
#include <cstddef>

#include "controls/control_strip.h"
#include "model/scroll_step.h"
#include "model/workspace.h"

namespace gearsim {

class ViewControls {
 public:
  // Installs the handlers of the pan and zoom bars on the strip.
  ViewControls(ControlStrip& strip, ViewState& view);
  ViewControls(const ViewControls&) = delete;
  ViewControls& operator=(const ViewControls&) = delete;

  void SBPanVertChange(int position);
  void SBPanHorzChange(int position);
  void SBZoomChange(int position);
  void NormVHZClick();
  void Preset0Click();
  void PresetClick(int k);  // 1..6
  void SetPanZoomClick();
  // The view was replaced from outside the bars (reset, or a data file's view): the bars at rest,
  // a pending "P" capture dropped, and "Norm" enabled when the view is not the home view, so
  // that the user can always go home.
  void ShowReplacedState();

 private:
  // The step of a pan or zoom bar and its reset to 0; returns the step.
  double PanStep(std::size_t slot, int position);

  ControlStrip& strip_;
  ViewState& view_;
  std::array<ScrollStepState, 3> panSteps_{};  // SBPanVert, SBPanHorz, SBZoom
};

}  // namespace gearsim
