// Display flags and settings of the main window, and the per-frame memory of the cut-off
// readings. Written by the "SetUp" menu and the cylinder display menu, read by RenderFrame.
#pragma once

#include <array>
#include <string>

namespace gearsim {

// Index of a cylinder end in the six-slot cut-off arrays: right front, right rear, centre front,
// centre rear, left front, left rear.
constexpr int CutOffSlot(int cylinder, bool rear) { return 2 * cylinder + (rear ? 1 : 0); }

struct DisplayState {
  bool ScreenDataOn = true;     // control strip, tool bar and screen data shown
  bool SteamDisplayOn = false;  // steam dots and exhaust sound
  int LineWidth = 1;            // pen width of the frame, 1 or 2
  float FontScaleX = 1;         // 1.27 with the large font
  float FontScaleY = 1;         // 1.22 with the large font
  // Which gears are drawn; only the chain-driven gear lets the user hide them.
  bool RightGearShown = true;
  bool CentGearShown = true;
  bool LeftGearShown = true;

  // Last cut-off percentage of each cylinder end (slot CutOffSlot) and the number of frames it
  // is still shown; every change of the reverse arm empties the texts.
  std::array<std::string, 6> CutOffText{};
  std::array<int, 6> CutOffHold{};
  // Which readings the current frame shows.
  std::array<bool, 6> CutOffShown{};
  // Steam openings (slot CutOffSlot: front, rear) and piston positions (0..640) of the previous
  // frame, from which a closing admission and its piston position are found.
  std::array<float, 6> PrevSteamOpening{};
  std::array<float, 3> PrevPistonPos{};

  void ClearCutOffTexts() {
    for (std::string& t : CutOffText) t.clear();
  }
  friend bool operator==(const DisplayState&, const DisplayState&) = default;
};

// The client row where the control strip ends with the normal font: the bottom edge of its lowest
// divider panel. The large font makes the strip taller by its vertical factor.
inline constexpr int kControlStripBottom = 124;

// Large-font factors of every fixed text position.
inline constexpr float kLargeFontScaleX = 1.27f;
inline constexpr float kLargeFontScaleY = 1.22f;

// The text scale factors of the display for the large or the normal font.
inline void SetFontScale(DisplayState& display, bool large) {
  display.FontScaleX = large ? kLargeFontScaleX : 1;
  display.FontScaleY = large ? kLargeFontScaleY : 1;
}

}  // namespace gearsim
