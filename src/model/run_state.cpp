// The driver's advance per tick and the running direction of a reverse-arm position.
#include "model/run_state.h"

namespace gearsim {

void AdvanceDriver(RunState& run) {
  // A stopped driver stays where its bar put it, even beyond 0..360, so that the bar's thumb and
  // the screen's "Driv Ang" agree; the wrap comes with the first real advance.
  if (run.StepAngle == 0) return;
  if (run.direction == Direction::Fwd) {
    run.DriverAngle += run.StepAngle;
  } else {
    run.DriverAngle -= run.StepAngle;
  }
  // Compared in double, so an angle of exactly 360.1f (a little above 360.1) wraps.
  if (run.DriverAngle > 360.1) run.DriverAngle -= 360;
  if (run.DriverAngle < 0) run.DriverAngle += 360;
}

Direction RunningDirection(const RunState& run, int forwardSense) {
  return static_cast<float>(forwardSense) * (run.RevArmPos - run.RevArmCentre) < 0 ? Direction::Rev
                                                                                   : Direction::Fwd;
}

}  // namespace gearsim
