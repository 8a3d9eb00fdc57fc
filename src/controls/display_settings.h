// The display settings: the "SetUp" menu's switches (screen data, steam display, error beep, line
// width, large font) and the cylinder display menu.
#pragma once

#include <functional>
#include <vector>

#include "controls/control_strip.h"
#include "model/workspace.h"

namespace gearsim {

class DisplaySettings {
 public:
  DisplaySettings(ControlStrip& strip, Workspace& ws);
  DisplaySettings(const DisplaySettings&) = delete;
  DisplaySettings& operator=(const DisplaySettings&) = delete;

  // Switches off the features of other parts when the screen data goes off (reference points,
  // pivot data); the dynamic variables and the undo line are switched off here. Each part adds
  // its own handler; they run in the order added.
  void AddScreenDataOffHandler(std::function<void()> handler) {
    screenDataOff_.push_back(std::move(handler));
  }

  void SetScreenDataClick();
  void SetSteamClick();
  void SetBeepOnErrorClick();
  void SetLineWidthClick();
  void LargeFontClick();
  void Left1Click();
  void Center1Click();
  void Right1Click();

 private:
  void CycleGearDisplay(bool& shown, float& shownOffset, int offsetId);

  ControlStrip& strip_;
  Workspace& ws_;
  std::vector<std::function<void()>> screenDataOff_;
};

}  // namespace gearsim
