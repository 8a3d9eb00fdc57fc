// The error indicator: while the solver's error flag is raised, the menu bar's Error picture
// blinks and "Error.wav" sounds once in every 21-frame cycle.
#pragma once

#include "model/run_state.h"
#include "model/sound_port.h"
#include "model/steam_state.h"

namespace gearsim {

inline constexpr const char* kErrorSound = "Error.wav";

// One frame of the indicator, stepped by the tick; does nothing while the error flag is clear.
// Shows the picture for blink frames 1 to 9, hides it and sounds at 10, and after frame 20 restarts
// the count and clears the flag, which a persisting error raises again on the next solve.
void AdvanceErrorIndicator(RunState& run, SteamState& steam, SoundPort& sound);

}  // namespace gearsim
