// The design report: the events by reverse-arm position and by working cut-off, and the aims
// checked on them.
#include "design/design_aims.h"

#include <algorithm>
#include <cmath>

#include "diagrams/diagram_frame.h"
#include "diagrams/rev_arm_set.h"
#include "diagrams/valve_event_table.h"
#include "model/angles.h"
#include "model/presentation.h"
#include "model/reverse_range.h"
#include "model/text_format.h"
#include "model/thread_pool.h"

namespace gearsim {

namespace {

constexpr int kCylinders = 3;
// The letters follow the index order of ExactEventRow::cyl: right, centre, left.
constexpr const char* kCylinderLetters[] = {"R", "C", "L"};
constexpr double kEvenBeat = 60;      // crank degrees between the six beats of a revolution
constexpr double kTwoToOneStep = 5;   // driver degrees between the 2:1 samples
constexpr int kTwoToOneSamples = 72;  // one revolution
static_assert(kTwoToOneStep * kTwoToOneSamples == 360);
// The sweep from mid gear to full gear on which each working cut-off is bracketed, and the
// regula falsi steps (Illinois) that then solve the reverse-arm position for it.
constexpr int kCutoffSweepSteps = 10;
constexpr int kMaxCutoffSteps = 12;

// `end` is 0 for the front and 1 for the rear throughout; per-end arrays use the index 2 * c +
// end.
const ExactEndEvents& End(const ExactEventRow& r, int c, int end) {
  const ExactCylinderEvents& e = r.cyl[static_cast<std::size_t>(c)];
  return end == 0 ? e.front : e.rear;
}

std::string EndName(int c, int end) {
  return std::string(kCylinderLetters[c]) + (end == 0 ? " front" : " rear");
}

std::string RowName(const CutoffRow& r) {
  const char* dir = r.forward ? "forward" : "reverse";
  if (r.fullGear) return std::string("full gear ") + dir;
  return FixedFigure(r.cutoff, 0) + " % " + dir;
}

// A row is absent when no sweep step brackets its cut-off, and carries an error when the gear
// cannot close there. Neither has events to measure.
bool Sound(const CutoffRow& r) { return r.row && !r.row->error; }

// The worst of an aim's values: the largest, with where it was found.
struct Worst {
  std::optional<double> value;
  std::string where;
  void Offer(double v, const std::string& at) {
    // A NaN means "not measurable", such as a share of a lead that does not exist. Dropping it
    // leaves `value` empty, so the aim reads as unmeasured.
    if (!std::isfinite(v)) return;
    if (!value || v > *value) {
      value = v;
      where = at;
    }
  }
};

// Of values that should lie within limits: the one farthest outside them, else the smallest.
struct Outlier {
  std::optional<double> value;
  // After the first value this is 0 or more, and above 0 only once some value has been outside its
  // limits.
  double outside = -INFINITY;
  std::string where;
  void Offer(double v, double low, double high, const std::string& at) {
    if (!std::isfinite(v)) return;
    // Positive outside the limits, negative inside: for limits 10 to 20, 23 gives 3 and 12 gives
    // -2.
    const double out = std::max(low - v, v - high);
    // Once a value lies outside, only a larger excess replaces it; until then the smaller value
    // wins. For limits 10 to 20 the values 15, 12, 23, 8 leave 15, then 12, then 23, and 8 does
    // not replace it, being only 2 outside.
    const bool better = out > 0 || outside > 0 ? out > outside : !value || v < *value;
    if (better) {
      value = v;
      outside = std::max(out, 0.0);
      where = at;
    }
  }
};

// Both limits are inclusive, and an aim without a figure does not pass.
AimCheck Check(AimId id, std::optional<double> figure, double low, double high, std::string where) {
  AimCheck a{id, figure, low, high, false, std::move(where)};
  a.pass = figure && *figure >= low && *figure <= high;
  return a;
}

AimCheck Check(AimId id, const Worst& w) {
  const AimRule& r = RuleOf(id);
  return Check(id, w.value, r.low, r.high, w.where);
}

// The C + R + L valve travel over one revolution at the reverse-arm position: its mean (the
// centre valve's static setting) and the largest departure from that mean (what the levers
// add). None when some solve of the revolution cannot close the gear.
struct TwoToOne {
  double mean = 0, lever = 0;
};
// This moves the arm and the driver of the workspace it is given and does not put them back, so it
// must be given a copy rather than the user's workspace.
std::optional<TwoToOne> TwoToOneAt(Workspace& ws, float revArmPos) {
  ws.run.RevArmPos = revArmPos;
  // Cleared so that an error left by an earlier solve is not counted against this position.
  ws.run.ErrorFlag = false;
  std::array<double, kTwoToOneSamples> e{};
  double sum = 0;
  for (std::size_t k = 0; k < e.size(); ++k) {
    // The samples run from 0 to 355 degrees; one at 360 would count the position at 0 twice in the
    // mean.
    ws.run.DriverAngle = static_cast<float>(static_cast<double>(k) * kTwoToOneStep);
    SolveOnly(ws);
    e[k] = static_cast<double>(ws.out.CentValveTravel) + ws.out.RightValveTravel +
           ws.out.LeftValveTravel;
    if (!std::isfinite(e[k])) return std::nullopt;
    sum += e[k];
  }
  if (ws.run.ErrorFlag) return std::nullopt;
  TwoToOne t;
  t.mean = sum / kTwoToOneSamples;
  // A second pass is needed because the departure is taken from the finished mean: sums of 0.03,
  // 0.05 and 0.04 have mean 0.04 and a lever error of 0.01.
  for (double v : e) t.lever = std::max(t.lever, std::fabs(v - t.mean));
  return t;
}

// The six exhausts of a row as crank angles of the right cylinder, in order; fewer when some
// end does not release.
std::vector<double> BeatAngles(const Workspace& ws, const ExactEventRow& r) {
  const double rightCrank = CrankAngleOf(ws, kRightCyl, 0);
  std::vector<double> angles;
  for (int c = 0; c < kCylinders; ++c)
    for (int end = 0; end < 2; ++end)
      if (const auto& rel = End(r, c, end).release)
        angles.push_back(Wrap360(rel->driverAngle + rightCrank));
  // Spacing compares neighbours, so the angles must be in ascending order.
  std::sort(angles.begin(), angles.end());
  return angles;
}

// The first gap reaches back across 360 to the last angle: with 10 first and 310 last it is 10 -
// (310 - 360) = 60, so the gaps add up to 360. An empty list never reaches back() and gives an
// empty result.
std::vector<double> Spacing(std::span<const double> angles) {
  std::vector<double> out;
  for (std::size_t i = 0; i < angles.size(); ++i)
    out.push_back(angles[i] - (i == 0 ? angles.back() - 360 : angles[i - 1]));
  return out;
}

// The engine's mean lead at mid gear, the measure of the aims whose limits are shares of it;
// none when the ends have no lead to speak of.
std::optional<double> ReferenceLead(const ExactEventRow& mid) {
  if (mid.error) return std::nullopt;
  // Absolute values keep leads of opposite sign from cancelling in the mean.
  double sum = 0;
  for (int c = 0; c < kCylinders; ++c)
    for (int end = 0; end < 2; ++end) sum += std::fabs(End(mid, c, end).lead);
  const double lead = sum / (2 * kCylinders);
  // A lead at or below the opening threshold gives none, because shares of a figure near zero
  // would be meaningless.
  return lead > kOpeningThreshold ? std::optional<double>(lead) : std::nullopt;
}

// The aims of a design whose rows are in hand, checked on the design's own copy.
void CheckAims(Workspace& ws, DesignAims& d) {
  const std::optional<double> lead = ReferenceLead(d.mid);
  // A difference of 0.02 with a lead of 0.25 gives 8 percent. Without a lead the NaN is dropped by
  // Offer, and the aims measured this way stay without a figure.
  const auto share = [&](double v) { return lead ? 100 * v / *lead : NAN; };

  Worst equalCutoff, cylinderCutoff, equalLead, beats, compression;
  Outlier full, portAtCutoff, maxPort, travel;
  // One end without a cut-off or compression at full gear clears its flag, and the aim then fails
  // even if the other ends are good.
  bool fullMeasured = true, compressionMeasured = true;
  std::string fullMissing, compressionMissing;
  const AimRule& fullRule = RuleOf(AimId::FullGearCutoff);
  const AimRule& portRule = RuleOf(AimId::PortOpeningAtCutoff);
  const AimRule& maxPortRule = RuleOf(AimId::MaxPortOpening);
  const AimRule& travelRule = RuleOf(AimId::ValveTravel);
  // Travel limits depend on each cylinder's laps and ports, so the widest range met is collected
  // for the aim.
  double travelLow = INFINITY, travelHigh = -INFINITY;
  // Per end, the lead's lowest and highest over mid gear and every row by cut-off.
  std::array<double, 2 * kCylinders> leadLo{}, leadHi{};
  // The reversed start values mark an end that has had no lead yet: its high stays below its low.
  leadLo.fill(INFINITY);
  leadHi.fill(-INFINITY);
  const auto takeLeads = [&](const ExactEventRow& r) {
    for (int c = 0; c < kCylinders; ++c)
      for (int end = 0; end < 2; ++end) {
        const auto i = static_cast<std::size_t>(2 * c + end);
        leadLo[i] = std::min(leadLo[i], static_cast<double>(End(r, c, end).lead));
        leadHi[i] = std::max(leadHi[i], static_cast<double>(End(r, c, end).lead));
      }
  };
  if (!d.mid.error) takeLeads(d.mid);

  for (const CutoffRow& cr : d.byCutoff) {
    if (!Sound(cr)) {
      // A working cut-off that cannot be reached is just left out, but an unsound full-gear row
      // makes two aims count as unmeasured.
      if (cr.fullGear) fullMeasured = compressionMeasured = false;
      if (cr.fullGear) fullMissing = compressionMissing = RowName(cr) + " cannot close the gear";
      continue;
    }
    const ExactEventRow& r = *cr.row;
    const std::string at = RowName(cr);
    takeLeads(r);
    // The spread between cylinders in one row: mean cut-offs of 24, 26 and 25 give 2.
    std::optional<double> lowest, highest;
    for (int c = 0; c < kCylinders; ++c) {
      const ExactEndEvents &f = End(r, c, 0), &b = End(r, c, 1);
      const std::string cyl = std::string(kCylinderLetters[c]) + ", " + at;
      equalLead.Offer(share(std::fabs(f.lead - b.lead)), cyl);
      // Full-gear rows take no part in the equal cut-off aims, and a cylinder with an end that has
      // no cut-off is left out.
      if (!cr.fullGear && f.cutoff && b.cutoff) {
        equalCutoff.Offer(std::fabs(f.cutoff->percent - b.cutoff->percent), cyl);
        const double mean = 0.5 * (f.cutoff->percent + b.cutoff->percent);
        lowest = std::min(lowest.value_or(mean), mean);
        highest = std::max(highest.value_or(mean), mean);
      }
      for (int end = 0; end < 2; ++end) {
        const ExactEndEvents& e = End(r, c, end);
        const std::string here = EndName(c, end) + ", " + at;
        // A port without width gives NaN, which Offer ignores, instead of a division by zero.
        const double opening = e.portWidth > 0 ? 100 * e.maxPortOpening / e.portWidth : NAN;
        // The exact comparison holds because cr.cutoff stays the value that was asked for; the
        // solved mean is not written back to it.
        if (!cr.fullGear && cr.cutoff == kPortOpeningCutoff)
          portAtCutoff.Offer(opening, portRule.low, portRule.high, here);
        if (!cr.fullGear) continue;
        maxPort.Offer(opening, maxPortRule.low, maxPortRule.high, here);
        if (e.cutoff) {
          full.Offer(e.cutoff->percent, fullRule.low, fullRule.high, here);
        } else {
          // The flag overrides the outcome after the loop, and the text names the last end found
          // without a cut-off.
          fullMeasured = false;
          fullMissing = here + " has no cut-off";
        }
        if (e.compression) {
          compression.Offer(e.compression->percent, here);
        } else {
          compressionMeasured = false;
          compressionMissing = here + " has no compression";
        }
      }
      if (cr.fullGear) {
        // The valve's whole movement: from its farthest towards the front to its farthest
        // towards the rear, each the lap plus the opening at full travel.
        const double v = f.lap + f.fullTravelOpening + b.lap + b.fullTravelOpening;
        // Travel that just opens both ports fully. With laps of 1 and ports of 1.5 the low limit
        // is 1 + 1.5 + 1 + 1.5 = 5, and the high one adds the rule's factor times the 3 of port
        // width.
        const double fullPort = f.lap + f.portWidth + b.lap + b.portWidth;
        const double low = fullPort,
                     high = fullPort + travelRule.high * (f.portWidth + b.portWidth);
        travelLow = std::min(travelLow, low);
        travelHigh = std::max(travelHigh, high);
        travel.Offer(v, low, high, cyl);
      }
    }
    if (lowest && highest) cylinderCutoff.Offer(*highest - *lowest, at);
    const std::vector<double> angles = BeatAngles(ws, r);
    // With an exhaust missing, two gaps would merge into one and look like an uneven beat, so only
    // a full set of six is judged.
    if (angles.size() == 2 * kCylinders)
      for (double s : Spacing(angles)) beats.Offer(std::fabs(s - kEvenBeat), at);
    // The report shows the beats of this one row, including an incomplete set.
    if (cr.fullGear && cr.forward) {
      d.beatAngles = angles;
      d.beatSpacing = angles.empty() ? std::vector<double>{} : Spacing(angles);
    }
  }

  Worst steady, clearance;
  for (int c = 0; c < kCylinders; ++c)
    for (int end = 0; end < 2; ++end) {
      const auto i = static_cast<std::size_t>(2 * c + end);
      // Skips ends that received no lead, whose difference would be minus infinity.
      if (leadHi[i] >= leadLo[i]) steady.Offer(share(leadHi[i] - leadLo[i]), EndName(c, end));
    }
  Worst equalLeadMid;
  std::optional<double> minClearance;
  if (!d.mid.error)
    for (int c = 0; c < kCylinders; ++c) {
      const ExactEndEvents &f = End(d.mid, c, 0), &b = End(d.mid, c, 1);
      equalLeadMid.Offer(share(std::fabs(f.lead - b.lead)), kCylinderLetters[c]);
      for (const ExactEndEvents* e : {&f, &b})
        minClearance =
            std::min(minClearance.value_or(INFINITY), static_cast<double>(e->exhaustClearance));
    }

  // The aims are listed in the order in which they are added here.
  std::vector<AimCheck>& aims = d.aims;
  aims.push_back(Check(AimId::EqualCutoff, equalCutoff));
  aims.push_back(Check(AimId::EqualLeadMid, equalLeadMid));
  aims.push_back(Check(AimId::EqualLead, equalLead));
  aims.push_back(Check(AimId::SteadyLead, steady));
  aims.push_back(Check(AimId::CylinderCutoff, cylinderCutoff));
  aims.push_back(Check(AimId::ExhaustBeats, beats));
  AimCheck fullCheck =
      Check(AimId::FullGearCutoff, full.value, fullRule.low, fullRule.high, full.where);
  // `full` holds only the ends that did cut off and could pass by itself. The figure stays, but
  // the result and the place are replaced.
  if (!fullMeasured) {
    fullCheck.pass = false;
    fullCheck.where = fullMissing;
  }
  aims.push_back(fullCheck);
  aims.push_back(Check(AimId::PortOpeningAtCutoff, portAtCutoff.value, portRule.low, portRule.high,
                       portAtCutoff.where));
  aims.push_back(Check(AimId::MaxPortOpening, maxPort.value, maxPortRule.low, maxPortRule.high,
                       maxPort.where));
  // With no travel measured the limits are still infinite, so 0 is stored in their place.
  aims.push_back(Check(AimId::ValveTravel, travel.value, std::isfinite(travelLow) ? travelLow : 0,
                       std::isfinite(travelHigh) ? travelHigh : 0, travel.where));
  {
    const AimRule& r = RuleOf(AimId::ExhaustClearance);
    aims.push_back(Check(AimId::ExhaustClearance, minClearance, r.low, r.high, ""));
  }
  // Compression of an end that never compresses is not measured, so not passed: an aim that
  // nothing measured is a warning without a figure.
  AimCheck comp = Check(AimId::Compression, compression);
  if (!compressionMeasured) {
    // A figure from the ends that do compress keeps its own place; the reason is given only when
    // there is no figure at all.
    comp.pass = false;
    if (!comp.figure) comp.where = compressionMissing;
  }
  aims.push_back(comp);

  if (ws.gear->Presentation().design.centreValveConjugated) {
    const ReverseRange range = ReverseRangeOf(ws);
    std::optional<double> offset, lever;
    std::string offsetAt, leverAt;
    bool sound = true;
    // The list of positions is complete before the loop starts, so it does not depend on the arm
    // moves that TwoToOneAt makes in the same workspace.
    for (const auto& [pos, name] :
         {std::pair{ws.run.RevArmCentre, "mid gear"},
          std::pair{range.centre + range.FullForwardOffset(), "full gear forward"}}) {
      const std::optional<TwoToOne> t = TwoToOneAt(ws, pos);
      if (!t) {
        sound = false;
        continue;
      }
      // The offset is compared by size but keeps its sign: -0.03 replaces 0.02, and the limits lie
      // on both sides of zero.
      if (!offset || std::fabs(t->mean) > std::fabs(*offset)) offset = t->mean, offsetAt = name;
      if (!lever || t->lever > *lever) lever = t->lever, leverAt = name;
    }
    // Both aims need both positions; one that cannot be solved leaves them unmeasured rather than
    // judged on half the evidence.
    if (!sound) offset = lever = std::nullopt;
    const AimRule& ro = RuleOf(AimId::CentreValveOffset);
    const AimRule& rl = RuleOf(AimId::LeverError);
    // The rule's limit is a fraction of the mean lead: 0.1 with a lead of 0.25 allows 0.025.
    const double oh = lead ? ro.high * *lead : 0, lh = lead ? rl.high * *lead : 0;
    aims.push_back(Check(AimId::CentreValveOffset, lead ? offset : std::nullopt, -oh, oh,
                         lead ? offsetAt : "no lead at mid gear to measure it by"));
    aims.push_back(Check(AimId::LeverError, lead ? lever : std::nullopt, 0, lh,
                         lead ? leverAt : "no lead at mid gear to measure it by"));
  }
}

// The reverse-arm position, between two of the sweep's rows, at which the engine's mean cut-off
// is the one sought; the row there, or the nearer bracket's end when the steps run out.
ExactEventRow SolveCutoff(ExactEventSolver& solver, double target, bool forward, float sign,
                          float a, double ma, float b, double mb, ExactEventRow rowB) {
  // `a` and `b` are unsigned offsets from mid gear with ma < target <= mb. The row at `b` is
  // already in hand, so it is the first candidate.
  ExactEventRow best = std::move(rowB);
  double bestMiss = std::fabs(mb - target);
  int side = 0;  // which end moved last, for the Illinois halving
  for (int step = 0; step < kMaxCutoffSteps && bestMiss > kCutoffTolerance; ++step) {
    // Linear interpolation between the bracket's ends: means of 20 and 30 with a target of 25 give
    // 0.5. The bracket keeps mb above ma, so the divisor stays positive.
    const double t = (target - ma) / (mb - ma);
    const float x = a + static_cast<float>(std::clamp(t, 0.0, 1.0)) * (b - a);
    // The interpolated offset coincides with an end of the bracket, so another solve would bring
    // nothing new.
    if (x == a || x == b) break;
    ExactEventRow r = solver.Row(sign * x, forward);
    const std::optional<double> m = MeanCutoff(r);
    if (!m) return r;  // a position between two sound ones that cannot close: say so
    // The best row is kept apart from the bracket, because a later step can land farther from the
    // target than an earlier one.
    if (std::fabs(*m - target) < bestMiss) {
      bestMiss = std::fabs(*m - target);
      best = r;
    }
    if (*m < target) {
      a = x;
      ma = *m;
      // When the lower end moves twice running, the upper end's miss is halved, for example from
      // 30 to 27.5 for a target of 25. This pulls the next try towards `b`; otherwise that end
      // could stay put and slow the search.
      if (side == -1) mb = target + 0.5 * (mb - target);
      side = -1;
    } else {
      b = x;
      mb = *m;
      // The mirror case: the upper end has moved twice, so the lower end's miss is halved.
      if (side == 1) ma = target + 0.5 * (ma - target);
      side = 1;
    }
  }
  return best;
}

}  // namespace

const AimRule& RuleOf(AimId id) {
  for (const AimRule& r : kAimRules)
    if (r.id == id) return r;
  // An id without an entry in the table gets the first rule, so a new aim needs its own entry.
  return kAimRules[0];
}

std::optional<AimId> AimOfKey(std::string_view key) {
  for (const AimRule& r : kAimRules)
    if (r.key == key) return r.id;
  return std::nullopt;
}

std::string FixedFigure(double v, int decimals) {
  // Covers NaN as well as infinity, such as the cut-off of a full-gear row where some end has
  // none.
  if (!std::isfinite(v)) return "-";
  return FormatFixed(v, 0, decimals);
}

double AimExcess(const AimCheck& a) {
  // An unmeasured aim counts as infinitely far off, so it compares worse than any measured one; an
  // aim within its limits gives 0.
  if (!a.figure) return INFINITY;
  return std::max({0.0, a.low - *a.figure, *a.figure - a.high});
}

// The result points into the caller's sequence and is valid only as long as that is; null means
// the aim is not there, as for the centre valve aims of a gear without them.
const AimCheck* FindAim(std::span<const AimCheck> aims, AimId id) {
  for (const AimCheck& a : aims)
    if (a.id == id) return &a;
  return nullptr;
}

std::string AimFigures(const AimCheck& a) {
  const AimRule& r = RuleOf(a.id);
  const bool length = r.unit == "length";
  const int decimals = length ? 4 : 2;
  std::string out = std::string(r.title) + ": ";
  out += a.figure ? FixedFigure(*a.figure, decimals) + " " + std::string(r.unit) : "not measured";
  out += " (aim " + FixedFigure(a.low, decimals) + " to " + FixedFigure(a.high, decimals);
  // The rule holds a fraction and the text shows a percentage: 0.1 is written as 10 %.
  if (r.limit == AimLimit::ShareOfLead)
    out += ", " + FixedFigure(100 * r.high, 0) + " % of the mean lead";
  else if (r.limit == AimLimit::FullPortTravel)
    out += ", the port full open to " + FixedFigure(r.high, 1) + " port width over";
  if (!a.where.empty()) out += "; " + a.where;
  return out + ")";
}

std::optional<double> MeanCutoff(const ExactEventRow& r) {
  if (r.error) return std::nullopt;
  double sum = 0;
  for (int c = 0; c < kCylinders; ++c)
    for (int end = 0; end < 2; ++end) {
      const auto& cut = End(r, c, end).cutoff;
      // All six ends must cut off. A mean over fewer would jump from one sweep row to the next as
      // an end dropped out, and the bracketing relies on comparing those means.
      if (!cut) return std::nullopt;
      sum += cut->percent;
    }
  return sum / (2 * kCylinders);
}

std::vector<CutoffRow> ComputeEventsByCutoff(const Workspace& ws, std::span<const double> cutoffs,
                                             unsigned maxThreads) {
  const float full = RevArmToCentNorm(ws);
  const float fs = static_cast<float>(ws.gear->ForwardSense());
  // The sweeps of both directions, mid gear to full gear.
  struct Sweep {
    // rows[k] and mean[k] belong to the same arm offset, k tenths of full gear.
    bool forward;
    std::vector<ExactEventRow> rows;
    std::vector<std::optional<double>> mean;
  };
  // The searches below pick the sweep by index: 0 is forward, 1 is reverse.
  std::array<Sweep, 2> sweeps{Sweep{true, {}, {}}, Sweep{false, {}, {}}};
  {
    ExactEventSolver solver(ws);
    for (Sweep& s : sweeps)
      for (int k = 0; k <= kCutoffSweepSteps; ++k) {
        // The offset is unsigned here and gets its direction in the next line: with full gear at
        // 0.2, k = 5 gives 0.1.
        const float x = full * static_cast<float>(k) / kCutoffSweepSteps;
        s.rows.push_back(solver.Row((s.forward ? fs : -fs) * x, s.forward));
        s.mean.push_back(MeanCutoff(s.rows.back()));
      }
  }
  // Every cut-off sought in each direction, then the full-gear row.
  std::vector<CutoffRow> out;
  for (const Sweep& s : sweeps) {
    // The row stays empty unless a search fills it, which is how an unreachable cut-off is
    // reported.
    for (double c : cutoffs) out.push_back(CutoffRow{c, s.forward, false, std::nullopt});
    CutoffRow fullRow{0, s.forward, true, s.rows.back()};
    // A full-gear row has no cut-off sought, so it shows the mean it reaches, or NaN when an end
    // has none.
    fullRow.cutoff = MeanCutoff(s.rows.back()).value_or(NAN);
    out.push_back(std::move(fullRow));
  }
  // The searches share the pool's threads, each search with its own solver on its own copy.
  ThreadPool::Shared().ForEach(
      out.size(),
      [&](std::size_t i) {
        // Each task writes only its own element, the vector is not resized meanwhile and the
        // sweeps are only read, so no lock is needed.
        CutoffRow& cr = out[i];
        if (cr.fullGear) return;
        const Sweep& s = sweeps[cr.forward ? 0 : 1];
        for (std::size_t k = 1; k < s.rows.size(); ++k) {
          const auto &ma = s.mean[k - 1], &mb = s.mean[k];
          // The interval excludes its lower end: a target of 25 matches means of 22 and 25, but
          // not 25 and 28. Steps with an unknown mean are passed over, and the first match from
          // mid gear outwards is taken.
          if (!ma || !mb || !(*ma < cr.cutoff && cr.cutoff <= *mb)) continue;
          ExactEventSolver solver(ws);
          // The offsets repeat the sweep's own formula so that they belong to the means passed
          // with them.
          const float xa = full * static_cast<float>(k - 1) / kCutoffSweepSteps;
          const float xb = full * static_cast<float>(k) / kCutoffSweepSteps;
          cr.row = SolveCutoff(solver, cr.cutoff, cr.forward, cr.forward ? fs : -fs, xa, *ma, xb,
                               *mb, s.rows[k]);
          return;
        }
      },
      maxThreads);
  return out;
}

Workspace DesignCopy(const Workspace& ws) {
  Workspace copy = ws;
  // Set on the copy only, so the caller's workspace keeps its own setting.
  copy.run.PolishClosures = true;
  return copy;
}

DesignAims MeasureAims(const Workspace& ws, unsigned maxThreads) {
  const auto copy = std::make_unique<Workspace>(DesignCopy(ws));
  DesignAims d;
  {
    ExactEventSolver solver(*copy);
    d.mid = solver.Row(0, true);
  }
  // This comes before CheckAims, which moves the arm and the driver of the same copy when it
  // samples the centre valve.
  d.byCutoff = ComputeEventsByCutoff(*copy, kWorkingCutoffs, maxThreads);
  CheckAims(*copy, d);
  return d;
}

// The solver is built on the copy that ws_ owns, so ws_ has to be initialised before solver_ and
// outlive it.
DesignReportJob::DesignReportJob(const Workspace& ws, std::vector<float> offsets,
                                 unsigned maxThreads)
    : ws_(std::make_unique<Workspace>(DesignCopy(ws))),
      solver_(std::make_unique<ExactEventSolver>(*ws_)),
      offsets_(std::move(offsets)),
      maxThreads_(maxThreads) {}

DesignReportJob::~DesignReportJob() = default;

// An offset from mid gear that carries the forward sense; its negative is full gear in reverse.
float DesignReportJob::FullGear() const { return ReverseRangeOf(*ws_).FullForwardOffset(); }

bool DesignReportJob::Step() {
  if (done_) return false;
  // steps_ counts the calls and serves as the stage number, so the stages run in the order of
  // their enum values, one to a call.
  switch (static_cast<Stage>(steps_)) {
    case Stage::Table:
      report_.rows = ComputeExactEventTable(*ws_, offsets_, nullptr, maxThreads_);
      break;
    case Stage::FullForward: report_.fullForward = solver_->Row(FullGear(), true); break;
    case Stage::FullBack: report_.fullBack = solver_->Row(-FullGear(), false); break;
    case Stage::Aims:
      // MeasureAims works on a further copy, so the workspace under solver_ is not disturbed.
      report_.aims = MeasureAims(*ws_, maxThreads_);
      // One unsolved row of either kind marks the whole report, and the tables must be ready by
      // this stage.
      report_.error = report_.fullForward.error || report_.fullBack.error;
      for (const ExactEventRow& r : report_.rows) report_.error = report_.error || r.error;
      done_ = true;
      break;
  }
  ++steps_;
  // The call that computes the aims returns false although it did work, so a caller's loop ends
  // right after it; later calls do nothing.
  return !done_;
}

DesignReport MakeDesignReport(const Workspace& ws, std::span<const float> offsets) {
  DesignReportJob job(ws, std::vector<float>(offsets.begin(), offsets.end()));
  // Runs all stages in one go; a caller that must stay responsive can make the Step calls itself.
  while (job.Step()) {
  }
  return job.Report();
}

}  // namespace gearsim
