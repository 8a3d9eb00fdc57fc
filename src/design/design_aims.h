// A gear design checked against the aims a valve-gear designer works to. The events are the
// exact events with the searches' closures polished (one definition for every document), taken
// at the working cut-offs a driver uses as well as by reverse-arm position; each aim has one
// figure for the whole engine, the place where it is worst, its limits and a pass or warn mark.
// Everything runs on copies of the workspace.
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
  EqualCutoff,          // front and rear cut-off equal at the working cut-offs
  EqualLeadMid,         // front and rear lead equal at mid gear
  EqualLead,            // front and rear lead equal at every working cut-off and full gear
  SteadyLead,           // each end's lead the same across the range
  CylinderCutoff,       // the three cylinders cut off alike at each working cut-off
  ExhaustBeats,         // six beats a revolution 60 crank degrees apart, both directions
  FullGearCutoff,       // cut-off at full gear, both directions
  PortOpeningAtCutoff,  // the steam port's widest opening at the reference working cut-off
  MaxPortOpening,       // the steam port's widest opening at full gear
  ValveTravel,          // the valve's travel at full gear
  ExhaustClearance,     // no exhaust lap
  Compression,          // compression at full gear
  CentreValveOffset,    // conjugated gear: the centre valve's static setting, mean of C + R + L
  LeverError,           // conjugated gear: what the levers add, C + R + L about its mean
};
inline constexpr int kAimCount = 14;

// How an aim's limits are set: fixed figures, or shares of something the design measures
// itself (then the figure is printed in length and the limits follow the design).
enum class AimLimit {
  Fixed,           // low and high as given
  ShareOfLead,     // |figure| up to `high` times the engine's mean lead at mid gear
  FullPortTravel,  // from 2 (lap + port width) to that plus 2 `high` port widths
};

struct AimRule {
  AimId id;
  std::string_view key;    // in JSON and on the command line
  std::string_view title;  // in the text, the HTML report and the window
  std::string_view unit;
  AimLimit limit;
  double low, high;             // pass when low <= figure <= high (see AimLimit)
  bool conjugatedOnly = false;  // only a gear with a conjugated centre valve has it
};

// The working cut-offs the by-cut-off events and the aims use, percent of stroke.
inline constexpr std::array<double, 9> kWorkingCutoffs{10, 15, 20, 25, 30, 40, 50, 60, 70};
// The working cut-off at which the port opening aim is taken.
inline constexpr double kPortOpeningCutoff = 25;

// clang-format off
inline constexpr std::array<AimRule, kAimCount> kAimRules{{
    {AimId::EqualCutoff,         "equal-cutoff",      "Front and rear cut-off equal at working cut-offs", "% of stroke",      AimLimit::Fixed,          0,    2},
    {AimId::EqualLeadMid,        "equal-lead-mid",    "Front and rear lead equal at mid gear",            "% of lead",        AimLimit::Fixed,          0,   10},
    {AimId::EqualLead,           "equal-lead",        "Front and rear lead equal across the range",       "% of lead",        AimLimit::Fixed,          0,   25},
    {AimId::SteadyLead,          "steady-lead",       "Lead steady across the range",                     "% of lead",        AimLimit::Fixed,          0,   50},
    {AimId::CylinderCutoff,      "cylinder-cutoff",   "Cut-off equal cylinder to cylinder",               "% of stroke",      AimLimit::Fixed,          0,    2},
    {AimId::ExhaustBeats,        "exhaust-beats",     "Six even exhaust beats across the range",          "crank deg",        AimLimit::Fixed,          0,    3},
    {AimId::FullGearCutoff,      "full-gear-cutoff",  "Cut-off at full gear",                             "% of stroke",      AimLimit::Fixed,         65,   85},
    {AimId::PortOpeningAtCutoff, "port-opening-25",   "Port opening at 25 % cut-off",                     "% of port width",  AimLimit::Fixed,         15,  100},
    {AimId::MaxPortOpening,      "max-port-opening",  "Port opening at full gear",                        "% of port width",  AimLimit::Fixed,         90,  100},
    {AimId::ValveTravel,         "valve-travel",      "Valve travel at full gear",                        "length",           AimLimit::FullPortTravel, 0,  0.5},
    {AimId::ExhaustClearance,    "exhaust-clearance", "Exhaust clearance",                                "length",           AimLimit::Fixed,      -1e-5,  0.1},
    {AimId::Compression,         "compression",       "Compression at full gear",                         "% of stroke",      AimLimit::Fixed,          0,   25},
    {AimId::CentreValveOffset,   "centre-offset",     "Centre valve static offset (mean 2:1 error)",      "length",           AimLimit::ShareOfLead,    0, 0.25, true},
    {AimId::LeverError,          "lever-error",       "2:1 lever error about the offset",                 "length",           AimLimit::ShareOfLead,    0,  0.1, true},
}};
// clang-format on
static_assert(kAimRules.size() == kAimCount);
static_assert(static_cast<int>(AimId::LeverError) + 1 == kAimCount);

const AimRule& RuleOf(AimId id);
// The aim of a key ("equal-cutoff"), or none.
std::optional<AimId> AimOfKey(std::string_view key);

// A figure with a fixed number of decimals as the design documents show it, by the windows' one
// fixed-point rule (halves away from zero, whatever the C locale): "-" when it could not be had,
// and 0 (never "-0.00") when it rounds to zero.
std::string FixedFigure(double v, int decimals);

struct AimCheck {
  AimId id;
  // The worst value over what the aim covers; none when nothing measured it (a row that could
  // not close the gear, an event that never happens): then the aim is a warning.
  std::optional<double> figure;
  double low = 0, high = 0;  // the limits for this design, in the aim's unit
  bool pass = false;
  std::string where;  // where the figure was found: "C rear, 15 % forward"; empty for none
};

// How far the figure lies outside its limits, in the aim's unit (0 inside them); +infinity when
// nothing measured it. For goals and constraints.
double AimExcess(const AimCheck& a);

// The check of one aim in a list of them, or null when the list does not have it (a conjugated
// gear's aim of a chain gear).
const AimCheck* FindAim(std::span<const AimCheck> aims, AimId id);

// "Front and rear cut-off equal at working cut-offs: 4.78 % of stroke (aim 0 to 2; C rear,
// 20 % forward)": the aim, its figure and limits and where, without the mark; "not measured"
// for no figure.
std::string AimFigures(const AimCheck& a);

// The events at one working cut-off in one direction: the gear set where the engine's mean
// cut-off (of the six cylinder ends) is the one sought, every cylinder's events solved there.
struct CutoffRow {
  double cutoff = 0;  // the cut-off sought, percent of stroke (full gear: what it gives)
  bool forward = true;
  bool fullGear = false;
  // None when the gear does not reach this cut-off in this direction (nor at full gear).
  std::optional<ExactEventRow> row;
};

// The engine's mean cut-off of a row, percent of stroke; none when a row cannot close the gear
// or some end has no cut-off.
std::optional<double> MeanCutoff(const ExactEventRow& r);

// The rows at the given cut-offs in the forward direction and then in reverse, each direction
// ending with its full-gear row. The reverse-arm positions are found by bracketing the cut-off
// on a sweep from mid gear to full gear and solving it to kCutoffTolerance percent. The searches
// share the pool's threads (at most maxThreads, the caller's among them; 0: all it has).
inline constexpr double kCutoffTolerance = 0.01;
std::vector<CutoffRow> ComputeEventsByCutoff(const Workspace& ws, std::span<const double> cutoffs,
                                             unsigned maxThreads = 0);

// What the aims are measured on and the aims themselves.
struct DesignAims {
  ExactEventRow mid;                // mid gear, forward
  std::vector<CutoffRow> byCutoff;  // kWorkingCutoffs and full gear, forward then reverse
  std::vector<AimCheck> aims;       // kAimRules order; the conjugated gear's only on that gear
  // Crank angles of the right cylinder at which the six exhausts of full forward gear begin,
  // in order, and the spacing of each from the one before.
  std::vector<double> beatAngles, beatSpacing;
};

// Every aim of a design, on its own polished copy of the workspace (threads as above).
DesignAims MeasureAims(const Workspace& ws, unsigned maxThreads = 0);

struct DesignReport {
  std::vector<ExactEventRow> rows;      // the events table by reverse-arm position
  ExactEventRow fullForward, fullBack;  // at RevArmCentre +- RevArmToCentNorm
  DesignAims aims;
  bool error = false;  // some row could not close the gear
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
