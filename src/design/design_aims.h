// A gear design checked against the classical aims of a valve gear: the events of every
// cylinder across the reverse range, and for each aim its figure and a pass or warn mark. The
// figures come from the exact events with the searches' closures polished, on a copy of the
// workspace.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/exact_events.h"
#include "model/workspace.h"

namespace gearsim {

enum class AimId {
  EqualCutoff,       // front and rear cut-off equal at every reverse position
  SteadyLead,        // lead the same across the range
  FullGearCutoff,    // cut-off at full gear
  ExhaustClearance,  // no exhaust lap
  Compression,       // compression at full gear
  ExhaustBeats,      // six even beats a revolution, 60 crank degrees apart
  TwoToOne,          // the conjugated centre valve follows -(right + left)
};
inline constexpr int kAimCount = 7;

struct AimRule {
  AimId id;
  std::string_view key;    // in JSON and on the command line
  std::string_view title;  // in the text and HTML report
  std::string_view unit;
  double low, high;  // pass when low <= figure <= high
};

// clang-format off
inline constexpr std::array<AimRule, kAimCount> kAimRules{{
    {AimId::EqualCutoff,      "equal-cutoff",      "Front and rear cut-off equal",  "% of stroke", 0, 2},
    {AimId::SteadyLead,       "steady-lead",       "Lead steady across the range",  "length",      0, 0.02},
    {AimId::FullGearCutoff,   "full-gear-cutoff",  "Cut-off at full gear",          "% of stroke", 65, 85},
    {AimId::ExhaustClearance, "exhaust-clearance", "Exhaust clearance",             "length",      -1e-5, 0.1},
    {AimId::Compression,      "compression",       "Compression at full gear",      "% of stroke", 0, 25},
    {AimId::ExhaustBeats,     "exhaust-beats",     "Six even exhaust beats",        "crank deg",   0, 3},
    {AimId::TwoToOne,         "two-to-one",        "2:1 error of the centre valve", "length",      0, 0.01},
}};
// clang-format on
static_assert(kAimRules.size() == kAimCount);

const AimRule& RuleOf(AimId id);

// A figure with a fixed number of decimals as the design documents show it: "-" when it could
// not be had, and 0 (never "-0.00") when it rounds to zero.
std::string FixedFigure(double v, int decimals);

struct AimCheck {
  AimId id;
  int cylinder = -1;  // 0..2, or -1 for the whole engine
  double figure = 0;  // the worst value over what the aim covers
  bool pass = false;  // false also when the figure could not be had (figure NaN)
};

// "Front and rear cut-off equal: 4.7836 % of stroke (aim 0.00 to 2.00)": the aim, its figure and
// its limits, without the mark.
std::string AimFigures(const AimCheck& a);

struct DesignReport {
  std::vector<ExactEventRow> rows;      // the events table
  ExactEventRow fullForward, fullBack;  // at RevArmCentre +- RevArmToCentNorm
  std::vector<AimCheck> aims;
  // Crank angles of the right cylinder at which the six exhausts of full forward gear begin,
  // in order, and the spacing of each from the one before.
  std::vector<double> beatAngles, beatSpacing;
  std::optional<double> twoToOneError;  // the largest |C + R + L| travel over a revolution
  bool error = false;                   // some row could not close the gear
};

// The report over the given reverse-arm offsets (the events table's rows).
DesignReport MakeDesignReport(const Workspace& ws, std::span<const float> offsets);

// The same report computed in stages on its own copy of the workspace, so that a computation
// that is no longer wanted can be dropped between them: the events table (its rows shared among
// threads, at most maxThreads of them, the caller's among them; 0: as many as the pool has), the
// two full-gear rows one at a time, then the aims.
class DesignReportJob {
 public:
  DesignReportJob(const Workspace& ws, std::vector<float> offsets, unsigned maxThreads = 0);
  ~DesignReportJob();
  DesignReportJob(const DesignReportJob&) = delete;
  DesignReportJob& operator=(const DesignReportJob&) = delete;

  // Computes the next slice; false once the report is complete (then Step does nothing).
  bool Step();
  bool Done() const { return done_; }
  int StepsDone() const { return steps_; }
  int StepsTotal() const { return kStageCount; }
  const DesignReport& Report() const { return report_; }

 private:
  enum class Stage { Table, FullForward, FullBack, Aims };
  static constexpr int kStageCount = 4;
  static_assert(static_cast<int>(Stage::Aims) + 1 == kStageCount);

  float FullGear() const;  // the forward full-gear offset

  std::unique_ptr<Workspace> ws_;
  std::unique_ptr<ExactEventSolver> solver_;
  std::vector<float> offsets_;
  unsigned maxThreads_ = 0;
  DesignReport report_;
  int steps_ = 0;
  bool done_ = false;
};

// A workspace copy for the design aids: the closures polished.
Workspace DesignCopy(const Workspace& ws);

}  // namespace gearsim
