// The valve-event table behind "gearsim events".
#include "diagrams/valve_event_table.h"

#include <algorithm>
#include <array>

#include "diagrams/diagram_frame.h"
#include "diagrams/port_events.h"
#include "diagrams/rev_arm_set.h"
#include "model/presentation.h"

namespace gearsim {

namespace {

// Tied to kEventSweepStep: 1440 * 0.25 = 360, so the sweep covers exactly one revolution.
constexpr int kSweepSteps = 1440;  // 360 degrees at kEventSweepStep

// Travel d runs 0..640 from the front, so d = 160 is 25 percent for the front end and 75 for the
// rear.
double PercentFromDeadCentre(PortSide side, double d) {
  return side == PortSide::Front ? d / 6.4 : (640 - d) / 6.4;
}

}  // namespace

bool OffsetRunsForward(const Workspace& ws, float offset) {
  // Only signs are compared: with a negative forward sense, offset -2 is forward and +2 is not.
  return offset == 0 || (offset > 0) == (ws.gear->ForwardSense() > 0);
}

std::vector<float> DefaultRevArmOffsets(const Workspace& ws) {
  const float max = RevArmToCentMax(ws);
  const float fs = static_cast<float>(ws.gear->ForwardSense());
  std::vector<float> offsets;
  // Mid gear is written as +0, not the -0 that a negative forward sign would give it.
  offsets.push_back(0);
  constexpr int n = kEventStepsPerSide;
  // With max 36 and a forward sense of -1 this gives -2, -4 ... -36, and the next loop 2, 4 ...
  // 36.
  for (int i = 1; i <= n; ++i) offsets.push_back(fs * static_cast<float>(i) * max / n);
  for (int i = 1; i <= n; ++i) offsets.push_back(-fs * static_cast<float>(i) * max / n);
  return offsets;
}

ValveEventRow ComputeValveEventRow(Workspace& ws, float offset, bool forward) {
  const float savedRevArm = ws.run.RevArmPos;
  const float savedAngle = ws.run.DriverAngle;
  const bool savedError = ws.run.ErrorFlag;
  // Cleared so that the test after the sweep sees errors from this row's solves and not an earlier
  // one.
  ws.run.ErrorFlag = false;
  ValveEventRow row;
  row.revArmOffset = offset;
  row.revArmPos = ws.run.RevArmCentre + offset;
  row.forward = forward;
  ws.run.RevArmPos = row.revArmPos;

  const int cyl = std::max(0, CylinderOf(ws.run.SelectedCylinder));
  // Driver angles at which the cylinder's crank stands at its front and back dead centres.
  const float frontDeadCentre = WrapAngle(-CrankAngleOf(ws, cyl, 0));
  const float rearDeadCentre = WrapAngle(frontDeadCentre + 180);

  ws.run.DriverAngle = rearDeadCentre;
  SolveWithValves(ws);
  row.rear.lead = ws.valves.cyl[kSelCyl].RearSteam;

  // Solved after the rear dead centre because the sweep starts here: this solve supplies the first
  // `previous` sample as well as the laps and clearances of both ends.
  ws.run.DriverAngle = frontDeadCentre;
  SolveWithValves(ws);
  row.front.lead = ws.valves.cyl[kSelCyl].FrontSteam;
  row.front.lap = ws.out.FrontSteamLap;
  row.rear.lap = ws.out.RearSteamLap;
  row.front.exhaustClearance = ws.out.FrontExhaustClearance;
  row.rear.exhaustClearance = ws.out.RearExhaustClearance;

  // Event k of the port table, as the slot it fills.
  const std::array<std::optional<double> EndEvents::*, 8> slots{
      &EndEvents::admission, &EndEvents::release,    &EndEvents::admission,
      &EndEvents::release,   &EndEvents::cutoff,     &EndEvents::compression,
      &EndEvents::cutoff,    &EndEvents::compression};

  PortSample previous = SampleOf(ws.valves.cyl[kSelCyl]);
  const float turn = forward ? kEventSweepStep : -kEventSweepStep;
  for (int step = 1; step <= kSweepSteps; ++step) {
    // Computed from the start angle each time, so rounding does not build up over the steps.
    ws.run.DriverAngle = WrapAngle(frontDeadCentre + turn * static_cast<float>(step));
    SolveWithValves(ws);
    const PortSample current = SampleOf(ws.valves.cyl[kSelCyl]);
    DetectPortEvents(previous, current, [&](int k, double d) {
      const PortEventRule& rule = kPortEventRules[static_cast<std::size_t>(k)];
      EndEvents& end = rule.side == PortSide::Front ? row.front : row.rear;
      // If an event occurs twice in the revolution, the later position overwrites the earlier one.
      end.*slots[static_cast<std::size_t>(k)] = PercentFromDeadCentre(rule.side, d);
    });
    previous = current;
  }

  // Checked only after the sweep, so one failed solve at any angle discards the figures of both
  // ends.
  if (ws.run.ErrorFlag) {
    row.error = true;
    row.front = {};
    row.rear = {};
  }
  // Only these inputs are put back; no solve follows, so ws.valves and ws.out keep the results of
  // the last sweep step.
  ws.run.RevArmPos = savedRevArm;
  ws.run.DriverAngle = savedAngle;
  ws.run.ErrorFlag = savedError;
  return row;
}

}  // namespace gearsim
