// What the steam display, the exhaust beats and the error indicator remember from frame to
// frame. Turning the steam display off freezes it; nothing resets it during a run.
#pragma once

#include <array>

#include "model/canvas.h"

namespace gearsim {

enum SteamEnd : int { kFrontEnd = 0, kRearEnd = 1 };

struct SteamState {
  // Per cylinder end (front, rear) of the drawn cylinder: 0 before any admission, 'E' once
  // admission has been seen, 'C' once exhaust has been seen.
  std::array<char, 2> SteamPhase{};
  std::array<float, 2> SteamDensity{20, 20};
  // Dot colour of each end from its phase at the last step.
  std::array<Rgb, 2> DotColour{colors::kBlack, colors::kBlack};
  // Frames of admission with the exhaust lapped, per end: right front, right rear, centre
  // front, centre rear, left front, left rear.
  std::array<int, 6> BeatCounter{};
  int ErrorBlink = 0;
  // Whether the menu bar's Error picture should be visible; the main window mirrors it.
  bool ErrorPictureShown = false;
  friend bool operator==(const SteamState&, const SteamState&) = default;
};

}  // namespace gearsim
