// Tolerances and worn pins: how far the aims of a gear spread when its dimensions are made
// within given tolerances and its pins have play. A seeded Monte Carlo of designs, each
// dimension uniform within its tolerance and each pinned rod lengthened or shortened by its two
// pins' play, gives every aim's spread; one-at-a-time changes give each dimension's share and the
// worst-case corners.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_aims.h"
#include "model/workspace.h"

namespace gearsim {

inline constexpr int kMaxToleranceSamples = 100000;
inline constexpr int kDefaultToleranceSamples = 1000;
// The tolerance of every pinned rod's length when none is given.
inline constexpr float kDefaultRodTolerance = 0.005f;
// The dimensions named as the strongest contributors to each aim.
inline constexpr std::size_t kToleranceContributors = 3;

struct DimensionTolerance {
  int id;
  float tolerance;  // +- this much, in the dimension's unit
};

struct ToleranceOptions {
  std::vector<DimensionTolerance> dims;  // each dimension once
  // The diametral clearance of every pin: each end of a pinned rod may sit anywhere within
  // +-clearance/2 of its nominal place along the rod, so that the rod's working length is off by
  // at most +-clearance. A bound: where the load keeps the pins to one side the play is less.
  float pinClearance = 0;
  int samples = kDefaultToleranceSamples;
  std::uint64_t seed = 1;
  // Asked before each design is measured: true stops the study (ComputeTolerance throws
  // ToleranceStopped), for a caller whose question has changed meanwhile. None: never stops.
  std::function<bool()> stop;
};

struct ToleranceStopped : std::exception {
  const char* what() const noexcept override { return "the tolerance study was stopped"; }
};

struct ToleranceDimension {
  int id = 0;
  std::string_view name;
  float value = 0;
  float tolerance = 0;
  float play = 0;  // the pins' play bound added to the tolerance (pinned rods only)
};

struct Contribution {
  int id = 0;
  double effect = 0;  // half the aim's change from the dimension's -reach to its +reach
};

struct AimSpread {
  AimId id = AimId::EqualCutoff;
  double nominal = 0;
  // Over the samples that measured the aim; NaN when none did.
  double p5 = 0, p95 = 0, min = 0, max = 0;
  // The aim at the two corners of the tolerances where each dimension (tolerance and play
  // together) sits at the end that its own change moves the aim up, or down.
  double cornerHigh = 0, cornerLow = 0;
  int measured = 0, passed = 0;            // samples with a figure, and of those passing
  std::vector<Contribution> contributors;  // the strongest first
};

struct ToleranceResult {
  std::vector<ToleranceDimension> dims;
  std::vector<AimSpread> aims;  // in the order of the aims table (those the gear has)
  int samples = 0;
  int unsound = 0;  // samples whose gear could not close at some design row
};

// The name of a dimension of the study, empty when the study has no such dimension.
std::string_view DimensionName(const ToleranceResult& r, int id);

// The tolerances of a study: `given`, and `rodTolerance` on every rod and link with a pin at each
// end that `given` does not name.
std::vector<DimensionTolerance> WithRodTolerance(const GearModel& gear,
                                                 std::span<const DimensionTolerance> given,
                                                 float rodTolerance);

// The design report's tolerance section: a small seeded study at the default rod tolerance and
// pins without play, quick enough for a window that follows every change of a dimension.
inline constexpr int kReportToleranceSamples = 100;
inline constexpr std::uint64_t kReportToleranceSeed = 1;
ToleranceOptions ReportToleranceOptions(const GearModel& gear, int samples);

// Throws std::invalid_argument naming what is wrong: an unknown dimension or one given twice, a
// tolerance or clearance that is negative, not finite or larger than the dimension it applies
// to, a sample count of 0 or above kMaxToleranceSamples, nothing toleranced.
ToleranceResult ComputeTolerance(const Workspace& ws, const ToleranceOptions& options);

// The report's study (ReportToleranceOptions) of a design, or why it cannot be made (a rod
// shorter than its tolerance): then `result` is empty and `refused` says why. Throws
// ToleranceStopped when `stop` stops it.
struct ToleranceOutcome {
  std::optional<ToleranceResult> result;
  std::string refused;
};
ToleranceOutcome StudyReportTolerance(const Workspace& ws, int samples,
                                      std::function<bool()> stop = {});

}  // namespace gearsim
