// The steam diagram's simulation of one cylinder end: a phase machine (exhaust, compression,
// admission, expansion) driven by the port openings, and the pressure operations of each phase.
#pragma once

namespace gearsim {

enum class CylinderEnd { Front, Rear };

// Phases: '1' exhaust, '2' compression, '3' admission, '4' expansion. MarkArmed: '1' a
// position-number mark may be drawn, '2' it has been.
struct SteamEndState {
  float Pressure = 0;
  float ReleasePressure = 0;
  char Phase = '1';
  char MarkArmed = '1';
};

// One step of an end with the piston moved from xPrevious to x (0..640). `steam` is the end's
// live-steam opening; admission raises it to at least 0.005 and stores that back.
void SteamPhaseStep(CylinderEnd end, SteamEndState& s, float x, float xPrevious, float& steam,
                    float exhaust);

}  // namespace gearsim

namespace gearsim {

struct GearCore;

// The steam diagram's driver turn per step at a reverse-arm position: +4 or -4 degrees, forward
// on the side the gear runs forward with its reverse arm oriented as it is.
float SteamTurnPerStep(const GearCore& core, float position);

}  // namespace gearsim
