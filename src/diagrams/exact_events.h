// Exact valve events of all three cylinders. A coarse sweep of the driver solves the gear at
// evenly spaced angles; the trigonometric interpolant through those samples brackets every
// crossing of zero by a port opening (also a port that opens and closes again between two
// samples), and each bracket is then closed by solving the one cylinder concerned inside it
// (secant steps aimed past their estimate, bisection when they stall) until the driver angle is
// known to kExactEventTolerance. One sweep serves the three cylinders. The sweeps run on a copy
// of the workspace, never the caller's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "model/gear_core.h"

namespace gearsim {

// Driver angle (degrees) to which every event is refined.
inline constexpr double kExactEventTolerance = 1e-4;
// Driver step of the coarse sweep, in degrees. The openings follow the valve travel, which is
// smooth and made of few harmonics: the interpolant's crossings lie off the gear's by the
// searches' step noise in the samples, not by its missing harmonics (24 samples place them as
// well as 36 did, 18 nearly so), and 24 leave a margin for gears with more angular rods.
inline constexpr double kExactSweepStep = 15;
// Step at which the interpolant is scanned for crossings: two events closer than this on the
// same opening are not told apart (the sampled table's step was 0.25 degree).
inline constexpr double kExactScanStep = 0.25;
static_assert(360 / kExactSweepStep == static_cast<int>(360 / kExactSweepStep),
              "the coarse sweep closes on itself after one revolution");
// A port counts as opening only where it opens by more than this (the gear's length unit): a
// hundred times the polished solve's resolution (the pivots' float steps, about 1e-6) and under
// one percent of either nominal gear's lead. An end whose steam port never opens by more has no
// admission or cut-off, one whose exhaust port never does has no release or compression, so
// that the events and the largest openings of a row never contradict each other.
inline constexpr double kOpeningThreshold = 1e-4;

struct ExactEvent {
  double percent = 0;      // piston travel from this end's dead centre, percent of the stroke
  double crankAngle = 0;   // degrees from this end's dead centre; negative = before it
  double pistonPos = 0;    // 0 front dead centre .. 640 back dead centre
  double driverAngle = 0;  // where it happens
};

struct ExactEndEvents {
  float lead = 0;  // live-steam opening with the crank on this end's dead centre
  float lap = 0;
  float exhaustClearance = 0;
  std::optional<ExactEvent> admission, cutoff, release, compression;
  // The largest live-steam opening over the revolution as the steam sees it (no more than the
  // port's width), and the valve's opening at its full travel (beyond the port when the valve
  // over-travels).
  double maxPortOpening = 0;
  double fullTravelOpening = 0;
  double portWidth = 0;  // the steam port's width
};

struct ExactCylinderEvents {
  ExactEndEvents front, rear;
};

struct ExactEventRow {
  float revArmOffset = 0;
  float revArmPos = 0;
  bool forward = true;
  bool error = false;  // some solve of the row could not close the gear: the figures are unsound
  std::array<ExactCylinderEvents, 3> cyl{};  // R, C, L
};

// Owns a copy of a gear core and computes rows on it; the original is never touched. The copy's
// closures are polished (RunState::PolishClosures), whatever the original's: every document
// that gives exact events gives the same ones.
class ExactEventSolver {
 public:
  explicit ExactEventSolver(const GearCore& core);
  ~ExactEventSolver();
  ExactEventSolver(const ExactEventSolver&) = delete;
  ExactEventSolver& operator=(const ExactEventSolver&) = delete;

  // The events at RevArmCentre + offset, the driver turning forward or backward.
  ExactEventRow Row(float offset, bool forward);
  // Solves made so far, whole or of one cylinder, and of those the ones of one cylinder (for the
  // benchmark's and the tests' curiosity).
  long Solves() const { return solves_; }
  long CylinderSolves() const { return cylinderSolves_; }
  const GearCore& Copy() const { return *ws_; }

 private:
  struct Sample;
  struct Probe;
  Sample SampleAt(double s);
  ValveRecord CylinderAt(double s, int cyl);
  double DriverAt(double s) const;
  std::optional<ExactEvent> Refine(double guess, double slope, double window, int cyl, int rule,
                                   double deadCentreCrank);

  std::unique_ptr<GearCore> ws_;
  double start_ = 0;  // driver angle at s = 0
  double turn_ = 1;   // +1 forward, -1 backward
  long solves_ = 0;
  long cylinderSolves_ = 0;
  // The records solved in the current row, per cylinder, by the bits of the driver angle: two
  // events at one crossing (a line-and-line exhaust releases one end where it compresses the
  // other) and the dead centres on the sweep ask for the same solves.
  std::array<std::unordered_map<std::uint32_t, ValveRecord>, 3> solved_;
};

// Solves made for a table, summed over its solvers.
struct ExactTableCounts {
  long solves = 0;
  long cylinderSolves = 0;
};

// The whole table: one row per offset, on the side's own turning direction. A longer table is
// computed on several threads of the shared pool (at most maxThreads, the caller's among them;
// 0: as many as the pool has), each on its own copy of the workspace; the rows are the same as
// one solver's, row by row.
std::vector<ExactEventRow> ComputeExactEventTable(const GearCore& core,
                                                  std::span<const float> offsets,
                                                  ExactTableCounts* counts = nullptr,
                                                  unsigned maxThreads = 0);

}  // namespace gearsim
