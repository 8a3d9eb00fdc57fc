// The steam display: coloured dots over the outside cylinder's drawing by steam phase, the phase
// legend, the exhaust beats and the step note; and the zero guard of its port and plume
// formulas. Both admission kinds are drawn by one interpreter over per-kind dot tables.
#pragma once

#include <cstdint>
#include <optional>

#include "model/canvas.h"
#include "model/run_state.h"
#include "model/sound_port.h"
#include "model/steam_state.h"
#include "model/valve_events.h"
#include "render/frame_services.h"

namespace gearsim {

struct Workspace;

inline constexpr const char* kExhaustSound = "Exhaust.wav";

// d, or 1 when d is 0; a zero divisor also sounds the default beep while error checking is on.
int DivisorGuard(int d, const RunState& run, SoundPort& sound);

// Wave-out volume word of an exhaust beat after m degrees of admission; none from 151 degrees
// on, where the volume of the previous beat stays.
std::optional<std::uint32_t> BeatVolume(int m);

// Counts admission frames of the six cylinder ends and plays "Exhaust.wav" when an end's
// exhaust opens after admission. The centre and left cylinders count only at steps up to
// sixBeatMaxStep; nothing is counted while a dimension graphic runs (dimGraphicId not 0).
void ExhaustBeats(SteamState& steam, const ValveEvents& valves, float stepAngle, int dimGraphicId,
                  float sixBeatMaxStep, SoundPort& sound);

// The tick's step of the steam display before its frame is drawn (call only while the steam
// display is on): the phase and dot density of each end of the selected cylinder, and the
// exhaust beats, which sound through services.sound. Updates only steam (the workspace's steam
// state); nothing is counted while the workspace's dimension graphic runs.
void AdvanceSteam(SteamState& steam, const Workspace& ws, const FrameServices& services);

// One frame of the steam display as the last AdvanceSteam left it: dots of the selected cylinder
// in the outside cylinder's drawing, the legend while the screen data is shown, and the step
// note. Reads the gear's steam presentation, the view, outlines, run state, steam state and
// display settings of ws; the dots come from services.dotRandom, and a zero divisor of the dot
// formulas beeps through services.sound.
void DrawSteam(Canvas& canvas, const Workspace& ws, const FrameServices& services);

}  // namespace gearsim
