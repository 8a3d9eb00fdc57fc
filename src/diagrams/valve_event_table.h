// The valve events as numbers, one row per reverse-arm position: lead, steam lap and exhaust
// clearance of each end, and the piston positions of the four port events of each end, found as
// the port diagram finds them but with a finer sampling step.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/workspace.h"

namespace gearsim {

struct EndEvents {
  float lead = 0;  // live-steam opening of this end's port with the piston at its dead centre
  float lap = 0;
  float exhaustClearance = 0;
  // Percent of piston travel from this end's dead centre; empty when the event does not occur.
  std::optional<double> admission, cutoff, release, compression;
};

struct ValveEventRow {
  float revArmOffset = 0;
  float revArmPos = 0;
  bool forward = true;  // the driver turned forward (increasing angle) for this row
  // Some solve of the row's revolution raised the error flag: the gear cannot close there, so
  // its figures mean nothing and are not given (front and rear stay empty).
  bool error = false;
  EndEvents front, rear;
};

// Driver step of the event sweep, in degrees; the port diagram samples every 4.
inline constexpr float kEventSweepStep = 0.25f;

// The events at RevArmCentre + offset, the driver turning forward or backward through one
// revolution from the selected cylinder's front dead centre. Restores RevArmPos, DriverAngle and
// ErrorFlag.
ValveEventRow ComputeValveEventRow(Workspace& ws, float offset, bool forward);

// Whether a reverse-arm offset lies on the forward side (offset 0 counts as forward).
bool OffsetRunsForward(const Workspace& ws, float offset);

// The default rows: mid gear to the maximum on the forward side in kEventStepsPerSide steps (19
// rows), then on the reverse side (18 more rows, mid gear not repeated).
inline constexpr int kEventStepsPerSide = 18;
std::vector<float> DefaultRevArmOffsets(const Workspace& ws);

}  // namespace gearsim
