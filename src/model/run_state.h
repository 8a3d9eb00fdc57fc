// The run-time quantities the gear model reads and writes: driver angle, reverse arm, switches,
// the die-search state. State only one gear has is held apart (model/gear_run_state.h).
#pragma once

#include <array>

namespace gearsim {

enum class Direction { Fwd, Rev };

// "Fwd" or "Rev", the literal the user sees.
constexpr const char* DirectionText(Direction d) { return d == Direction::Fwd ? "Fwd" : "Rev"; }

struct RunState {
  float DriverAngle = 0;     // degrees, angle of the right main crank
  float StepAngle = 10;      // degrees per tick, 0 while stopped
  float SelectedStep = 10;   // the step the user chose; becomes StepAngle while running
  bool StepBarArmed = true;  // clear: the next step-bar change only re-arms, keeping a typed step
  Direction direction = Direction::Fwd;
  float RevArmPos = 0;
  float RevArmCentre = 0;
  // Diagram reverse-arm positions, used 1..9 (index 0 unused); 0 marks an empty slot.
  std::array<float, 10> RevArmSet{};
  char SelectedCylinder = 'R';
  bool ErrorCheckEnabled = true;
  bool ErrorFlag = false;
  // Drawing offsets of the centre and left gears, set by the display settings from the gear's
  // offset dimensions; they stay 0 in a gear that has none.
  float CentGearShownOffset = 0;
  float LeftGearShownOffset = 0;
  float SearchStep = 0;
  float SearchTolerance = 0.00001f;
  // Set by the design aids only: every closure the searches find is polished (gears/common/
  // search.h). The programs keep the searches exactly as they are.
  bool PolishClosures = false;
  // Set by the exact events between the solves of one row, once every loop has been closed in
  // it: a polished solve then closes each loop from where the solve before left it
  // (gears/common/search.h).
  bool WarmSearches = false;
  friend bool operator==(const RunState&, const RunState&) = default;
};

// Step 7 and 8 of the tick: turn the driver on by StepAngle in the running direction and wrap
// the angle. The upper limit is 360.1, so that 360 itself is drawn once before the wrap.
void AdvanceDriver(RunState& run);

// The running direction of a reverse-arm position: the side of mid gear it lies on, read with the
// gear's forward sense; mid gear itself counts as forward.
Direction RunningDirection(const RunState& run, int forwardSense);

}  // namespace gearsim
