// The design report: the events table and the aims checked on it.
#include "design/design_aims.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "diagrams/diagram_frame.h"
#include "diagrams/rev_arm_set.h"
#include "diagrams/valve_event_table.h"
#include "model/presentation.h"

namespace gearsim {

namespace {

constexpr int kCylinders = 3;
constexpr double kEvenBeat = 60;      // crank degrees between the six beats of a revolution
constexpr double kTwoToOneStep = 5;   // driver degrees between the 2:1 samples
constexpr int kTwoToOneSamples = 72;  // one revolution
static_assert(kTwoToOneStep * kTwoToOneSamples == 360);

const ExactEndEvents& End(const ExactEventRow& r, int c, int end) {
  const ExactCylinderEvents& e = r.cyl[static_cast<std::size_t>(c)];
  return end == 0 ? e.front : e.rear;
}

AimCheck Check(AimId id, int cylinder, double figure) {
  const AimRule& rule = RuleOf(id);
  return {id, cylinder, figure, figure >= rule.low && figure <= rule.high};
}

// The largest |C + R + L| valve travel over one revolution at the reverse-arm position; NaN when
// some solve of the revolution cannot close the gear.
double TwoToOneError(Workspace& ws, float revArmPos) {
  ws.run.RevArmPos = revArmPos;
  ws.run.ErrorFlag = false;
  double worst = 0;
  for (int k = 0; k < kTwoToOneSamples; ++k) {
    ws.run.DriverAngle = static_cast<float>(k * kTwoToOneStep);
    SolveOnly(ws);
    const double e = static_cast<double>(ws.out.CentValveTravel) + ws.out.RightValveTravel +
                     ws.out.LeftValveTravel;
    worst = std::max(worst, std::fabs(e));
    if (!std::isfinite(e)) return NAN;
  }
  return ws.run.ErrorFlag ? NAN : worst;
}

}  // namespace

const AimRule& RuleOf(AimId id) {
  for (const AimRule& r : kAimRules)
    if (r.id == id) return r;
  return kAimRules[0];
}

std::string FixedFigure(double v, int decimals) {
  if (!std::isfinite(v)) return "-";
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string AimFigures(const AimCheck& a) {
  const AimRule& r = RuleOf(a.id);
  return std::string(r.title) + ": " + FixedFigure(a.figure, 4) + " " + std::string(r.unit) +
         " (aim " + FixedFigure(r.low, 2) + " to " + FixedFigure(r.high, 2) + ")";
}

Workspace DesignCopy(const Workspace& ws) {
  Workspace copy = ws;
  copy.run.PolishClosures = true;
  return copy;
}

namespace {

// The aims of a report whose rows and full-gear rows are filled in, checked on the report's own
// copy of the workspace.
void CheckAims(Workspace& copy, DesignReport& rep) {
  Workspace* ws = &copy;
  rep.error = rep.fullForward.error || rep.fullBack.error;
  for (const ExactEventRow& r : rep.rows) rep.error = rep.error || r.error;

  // Only rows whose every solve closed the gear have figures worth checking; an aim that none
  // of them gives a figure for is a warning without a figure.
  const auto sound = [](const ExactEventRow& r) { return !r.error; };
  const ExactEventRow* const fullRows[] = {&rep.fullForward, &rep.fullBack};
  for (int c = 0; c < kCylinders; ++c) {
    double cutoffDiff = NAN, leadSpread = NAN, minClearance = INFINITY, compression = NAN;
    // The full-gear cut-off shown is the one farthest outside the aim, else the shortest.
    const AimRule& fullRule = RuleOf(AimId::FullGearCutoff);
    double fullCutoff = INFINITY, fullOutside = 0;
    bool fullOk = true;
    for (int end = 0; end < 2; ++end) {
      double lo = INFINITY, hi = -INFINITY;
      for (const ExactEventRow& r : rep.rows) {
        if (!sound(r)) continue;
        const ExactEndEvents& e = End(r, c, end);
        lo = std::min(lo, static_cast<double>(e.lead));
        hi = std::max(hi, static_cast<double>(e.lead));
        minClearance = std::min(minClearance, static_cast<double>(e.exhaustClearance));
      }
      if (hi >= lo) leadSpread = std::isnan(leadSpread) ? hi - lo : std::max(leadSpread, hi - lo);
      for (const ExactEventRow* r : fullRows) {
        if (!sound(*r)) {
          fullOk = false;
          continue;
        }
        const ExactEndEvents& e = End(*r, c, end);
        if (!e.cutoff) {
          fullOk = false;
        } else {
          const double v = e.cutoff->percent;
          const double outside = std::max(fullRule.low - v, v - fullRule.high);
          if (outside > fullOutside) {
            fullOutside = outside;
            fullCutoff = v;
          } else if (fullOutside == 0) {
            fullCutoff = std::min(fullCutoff, v);
          }
          fullOk = fullOk && outside <= 0;
        }
        if (std::isnan(compression)) compression = 0;  // a port that never closes early
        if (e.compression) compression = std::max(compression, e.compression->percent);
      }
    }
    for (const ExactEventRow& r : rep.rows) {
      const ExactEndEvents &f = End(r, c, 0), &b = End(r, c, 1);
      if (sound(r) && r.revArmOffset != 0 && f.cutoff && b.cutoff) {
        const double d = std::fabs(f.cutoff->percent - b.cutoff->percent);
        cutoffDiff = std::isnan(cutoffDiff) ? d : std::max(cutoffDiff, d);
      }
    }
    rep.aims.push_back(Check(AimId::EqualCutoff, c, cutoffDiff));
    rep.aims.push_back(Check(AimId::SteadyLead, c, leadSpread));
    AimCheck full = Check(AimId::FullGearCutoff, c, std::isfinite(fullCutoff) ? fullCutoff : NAN);
    full.pass = full.pass && fullOk;
    rep.aims.push_back(full);
    rep.aims.push_back(
        Check(AimId::ExhaustClearance, c, std::isfinite(minClearance) ? minClearance : NAN));
    AimCheck comp = Check(AimId::Compression, c, compression);
    comp.pass = comp.pass && sound(rep.fullForward) && sound(rep.fullBack);
    rep.aims.push_back(comp);
  }

  // The six exhausts of full forward gear, as crank angles of the right cylinder.
  const double rightCrank = CrankAngleOf(*ws, kRightCyl, 0);
  for (int c = 0; c < kCylinders && sound(rep.fullForward); ++c)
    for (int end = 0; end < 2; ++end)
      if (const auto& rel = End(rep.fullForward, c, end).release)
        rep.beatAngles.push_back(
            std::fmod(std::fmod(rel->driverAngle + rightCrank, 360.0) + 360, 360.0));
  std::sort(rep.beatAngles.begin(), rep.beatAngles.end());
  double beatError = rep.beatAngles.size() == 6 ? 0 : NAN;
  for (std::size_t i = 0; i < rep.beatAngles.size(); ++i) {
    const double prev = i == 0 ? rep.beatAngles.back() - 360 : rep.beatAngles[i - 1];
    rep.beatSpacing.push_back(rep.beatAngles[i] - prev);
    beatError = std::max(beatError, std::fabs(rep.beatSpacing.back() - kEvenBeat));
  }
  rep.aims.push_back(Check(AimId::ExhaustBeats, -1, beatError));

  if (ws->gear->Presentation().design.centreValveConjugated) {
    const float fs = static_cast<float>(ws->gear->ForwardSense());
    const double mid = TwoToOneError(*ws, ws->run.RevArmCentre);
    const double full = TwoToOneError(*ws, ws->run.RevArmCentre + fs * RevArmToCentNorm(*ws));
    rep.twoToOneError = std::isnan(mid) || std::isnan(full) ? NAN : std::max(mid, full);
    rep.aims.push_back(Check(AimId::TwoToOne, -1, *rep.twoToOneError));
  }
}

}  // namespace

DesignReportJob::DesignReportJob(const Workspace& ws, std::vector<float> offsets,
                                 unsigned maxThreads)
    : ws_(std::make_unique<Workspace>(DesignCopy(ws))),
      solver_(std::make_unique<ExactEventSolver>(*ws_)),
      offsets_(std::move(offsets)),
      maxThreads_(maxThreads) {}

DesignReportJob::~DesignReportJob() = default;

float DesignReportJob::FullGear() const {
  return static_cast<float>(ws_->gear->ForwardSense()) * RevArmToCentNorm(*ws_);
}

bool DesignReportJob::Step() {
  if (done_) return false;
  switch (static_cast<Stage>(steps_)) {
    case Stage::Table:
      report_.rows = ComputeExactEventTable(*ws_, offsets_, nullptr, maxThreads_);
      break;
    case Stage::FullForward: report_.fullForward = solver_->Row(FullGear(), true); break;
    case Stage::FullBack: report_.fullBack = solver_->Row(-FullGear(), false); break;
    case Stage::Aims:
      CheckAims(*ws_, report_);
      done_ = true;
      break;
  }
  ++steps_;
  return !done_;
}

DesignReport MakeDesignReport(const Workspace& ws, std::span<const float> offsets) {
  DesignReportJob job(ws, std::vector<float>(offsets.begin(), offsets.end()));
  while (job.Step()) {
  }
  return job.Report();
}

}  // namespace gearsim
