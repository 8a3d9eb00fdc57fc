// Exact valve events: a coarse sweep of the driver, a trigonometric interpolant of each port
// opening through it to find where the openings cross zero, and solves of the gear around each
// crossing to pin it down.
#include "diagrams/exact_events.h"

#include <algorithm>
#include <cmath>

#include "diagrams/diagram_frame.h"
#include "diagrams/port_events.h"
#include "diagrams/valve_event_table.h"

namespace gearsim {

namespace {

constexpr int kCylinders = 3;
constexpr int kOpenings = 4;  // front steam, front exhaust, rear steam, rear exhaust
constexpr int kSamples = static_cast<int>(360 / kExactSweepStep);
static_assert(kSamples % 2 == 0, "the interpolant's highest harmonic is a cosine alone");
constexpr int kHarmonics = kSamples / 2;
constexpr int kScanPoints = static_cast<int>(360 / kExactScanStep);
static_assert(360 / kExactScanStep == kScanPoints, "the scan closes on itself");
constexpr double kRadPerDeg = 3.14159265358979323846 / 180;
// Bounds on the refinement: the walk from the interpolant's guess towards the crossing, and the
// secant steps inside the bracket. Both end far sooner on any gear whose openings are continuous.
constexpr int kMaxWalkSteps = 24;
constexpr double kMaxWalk =
    2;  // degrees: beyond this the interpolant saw a crossing the gear has not
constexpr int kMaxRefineSteps = 100;
// How far the interpolant's crossings typically lie from the gear's: the samples carry the
// searches' steps, which no smooth curve follows exactly.
constexpr double kGuessError = 0.01;

double PercentFromDeadCentre(PortSide side, double d) {
  return side == PortSide::Front ? d / 6.4 : (640 - d) / 6.4;
}

// Reduces an angle into (-180, 180].
double SignedDegrees(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

double Wrap360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360 : a;
}

double Opening(const ValveRecord& r, int opening) {
  switch (opening) {
    case 0: return r.FrontSteam;
    case 1: return r.FrontExhaust;
    case 2: return r.RearSteam;
    default: return r.RearExhaust;
  }
}

// cos(k s) and sin(k s), k = 0 .. kHarmonics, at one sweep angle s.
struct Basis {
  std::array<double, kHarmonics + 1> c{}, s{};
  explicit Basis(double degrees = 0) {
    const double x = degrees * kRadPerDeg;
    const double c1 = std::cos(x), s1 = std::sin(x);
    c[0] = 1;
    s[0] = 0;
    for (std::size_t k = 1; k <= kHarmonics; ++k) {
      c[k] = c[k - 1] * c1 - s[k - 1] * s1;
      s[k] = s[k - 1] * c1 + c[k - 1] * s1;
    }
  }
};

// The trigonometric polynomial through kSamples evenly spaced values of one revolution.
class Interpolant {
 public:
  void Fit(const std::array<double, kSamples>& y, const std::array<Basis, kSamples>& at) {
    for (std::size_t k = 0; k <= kHarmonics; ++k) {
      double a = 0, b = 0;
      for (std::size_t j = 0; j < kSamples; ++j) {
        a += y[j] * at[j].c[k];
        b += y[j] * at[j].s[k];
      }
      const double w = (k == 0 || k == kHarmonics) ? 1.0 / kSamples : 2.0 / kSamples;
      a_[k] = a * w;
      b_[k] = k == kHarmonics ? 0 : b * w;
    }
  }
  double Value(const Basis& x) const {
    double v = 0;
    for (std::size_t k = 0; k <= kHarmonics; ++k) v += a_[k] * x.c[k] + b_[k] * x.s[k];
    return v;
  }
  // Per degree of s.
  double Slope(const Basis& x) const {
    double v = 0;
    for (std::size_t k = 1; k <= kHarmonics; ++k)
      v += static_cast<double>(k) * (b_[k] * x.c[k] - a_[k] * x.s[k]);
    return v * kRadPerDeg;
  }

 private:
  std::array<double, kHarmonics + 1> a_{}, b_{};
};

// Where each event of the port table goes.
using Slot = std::optional<ExactEvent> ExactEndEvents::*;
constexpr std::array<Slot, 8> kSlots{&ExactEndEvents::admission, &ExactEndEvents::release,
                                     &ExactEndEvents::admission, &ExactEndEvents::release,
                                     &ExactEndEvents::cutoff,    &ExactEndEvents::compression,
                                     &ExactEndEvents::cutoff,    &ExactEndEvents::compression};
static_assert(kSlots.size() == kPortEventRules.size());

// h < 0 before the event, h >= 0 after it.
double Toward(const PortEventRule& rule, double opening) { return rule.opens ? opening : -opening; }

bool Happened(const PortEventRule& rule, double before, double after) {
  return rule.opens ? (after >= 0 && before < 0) : (after <= 0 && before > 0);
}

const std::array<Basis, kSamples>& SampleBases() {
  static const std::array<Basis, kSamples> bases = [] {
    std::array<Basis, kSamples> b;
    for (std::size_t j = 0; j < kSamples; ++j)
      b[j] = Basis(static_cast<double>(j) * kExactSweepStep);
    return b;
  }();
  return bases;
}

const std::vector<Basis>& ScanBases() {
  static const std::vector<Basis> bases = [] {
    std::vector<Basis> b;
    b.reserve(kScanPoints);
    for (int j = 0; j < kScanPoints; ++j) b.emplace_back(j * kExactScanStep);
    return b;
  }();
  return bases;
}

}  // namespace

struct ExactEventSolver::Sample {
  double s = 0;  // degrees turned from the start of the sweep
  std::array<ValveRecord, kCylinders> rec{};
};

ExactEventSolver::ExactEventSolver(const Workspace& ws) : ws_(std::make_unique<Workspace>(ws)) {}

ExactEventSolver::~ExactEventSolver() = default;

double ExactEventSolver::DriverAt(double s) const { return start_ + turn_ * s; }

ExactEventSolver::Sample ExactEventSolver::SampleAt(double s) {
  ws_->run.DriverAngle = WrapAngle(static_cast<float>(DriverAt(s)));
  SolveWithValves(*ws_);
  ++solves_;
  Sample out;
  out.s = s;
  for (std::size_t c = 0; c < kCylinders; ++c) out.rec[c] = ws_->valves.cyl[c];
  return out;
}

// The gear is solved a little before and after the interpolant's guess; when the crossing is
// not between them, in growing steps towards it until the opening has changed sign. The bracket
// is then squeezed: a secant step through its ends, and a solve on either side of that estimate,
// so that a good estimate closes the bracket at once (bisection once the secant stalls).
std::optional<ExactEvent> ExactEventSolver::Refine(double guess, double slope, double window,
                                                   int cyl, int rule, double deadCentreCrank) {
  const PortEventRule& r = kPortEventRules[static_cast<std::size_t>(rule)];
  const auto cu = static_cast<std::size_t>(cyl);
  const auto h = [&](const Sample& x) { return Toward(r, Opening(x.rec[cu], r.opening)); };
  constexpr double kHalfPair = 0.4 * kExactEventTolerance;

  Sample lo = SampleAt(guess - kGuessError), hi = SampleAt(guess + kGuessError);
  double hlo = h(lo), hhi = h(hi);
  if ((hlo < 0) == (hhi < 0)) {
    // Both on one side: walk on from the point nearer the crossing.
    const double dir = hhi < 0 ? 1 : -1;
    Sample from = dir > 0 ? hi : lo;
    double hf = dir > 0 ? hhi : hlo;
    double step = slope > 0 && std::isfinite(slope) ? 1.5 * std::fabs(hf / slope) : 0;
    step = std::clamp(step, 2 * kGuessError, std::max(window, 2 * kGuessError));
    double walked = 0;
    for (int i = 0;; ++i) {
      if (i >= kMaxWalkSteps || walked > std::max(window, kMaxWalk)) return std::nullopt;
      walked += step;
      Sample to = SampleAt(from.s + dir * step);
      const double ht = h(to);
      if ((ht < 0) != (hf < 0)) {
        lo = dir > 0 ? from : to;
        hi = dir > 0 ? to : from;
        hlo = dir > 0 ? hf : ht;
        hhi = dir > 0 ? ht : hf;
        break;
      }
      from = to;
      hf = ht;
      step *= 2;
    }
  }
  // Now lo.s < hi.s, h(lo) < 0 <= h(hi).
  const auto take = [&](const Sample& x) {
    const double hx = h(x);
    if (!(x.s > lo.s && x.s < hi.s)) return;
    if (hx < 0) {
      lo = x;
      hlo = hx;
    } else {
      hi = x;
      hhi = hx;
    }
  };
  for (int step = 0; step < kMaxRefineSteps && hi.s - lo.s > kExactEventTolerance; ++step) {
    const float tlo = WrapAngle(static_cast<float>(DriverAt(lo.s)));
    const float thi = WrapAngle(static_cast<float>(DriverAt(hi.s)));
    // Nothing lies between two neighbouring driver angles.
    if (tlo == thi || std::nextafter(tlo, thi) == thi) break;
    const double width = hi.s - lo.s;
    double x = lo.s - hlo * width / (hhi - hlo);
    if (width <= 3 * kExactEventTolerance || !(x > lo.s && x < hi.s) || step >= 1) {
      take(SampleAt(0.5 * (lo.s + hi.s)));
      continue;
    }
    x = std::clamp(x, lo.s + kHalfPair, hi.s - kHalfPair);
    take(SampleAt(x - kHalfPair));
    take(SampleAt(x + kHalfPair));
  }
  const double plo = lo.rec[cu].PistonPos, phi = hi.rec[cu].PistonPos;
  const double rlo = hlo, rhi = hhi;
  // Linear in the last bracket, as the sampled table places its events.
  const double gl = std::fabs(rlo), gh = std::fabs(rhi);
  const double w = gl + gh > 0 ? gl / (gl + gh) : 0.5;
  ExactEvent e;
  e.pistonPos = plo + w * (phi - plo);
  e.percent = PercentFromDeadCentre(r.side, e.pistonPos);
  const double s = lo.s + w * (hi.s - lo.s);
  e.driverAngle = Wrap360(DriverAt(s));
  e.crankAngle = turn_ * SignedDegrees(DriverAt(s) + CrankAngleOf(*ws_, cyl, 0) - deadCentreCrank);
  return e;
}

ExactEventRow ExactEventSolver::Row(float offset, bool forward) {
  Workspace& ws = *ws_;
  ExactEventRow row;
  row.revArmOffset = offset;
  row.revArmPos = ws.run.RevArmCentre + offset;
  row.forward = forward;
  ws.run.RevArmPos = row.revArmPos;
  ws.run.ErrorFlag = false;
  turn_ = forward ? 1 : -1;
  start_ = WrapAngle(-CrankAngleOf(ws, kRightCyl, 0));

  std::array<Sample, kSamples> samples;
  for (std::size_t j = 0; j < kSamples; ++j)
    samples[j] = SampleAt(static_cast<double>(j) * kExactSweepStep);
  const float frontLap = ws.out.FrontSteamLap, rearLap = ws.out.RearSteamLap;
  const float frontClearance = ws.out.FrontExhaustClearance;
  const float rearClearance = ws.out.RearExhaustClearance;
  const double frontWidth = std::fabs(ws.out.FrontSteamTravel - ws.out.FrontFullTravel);
  const double rearWidth = std::fabs(ws.out.RearSteamTravel - ws.out.RearFullTravel);
  const std::vector<Basis>& scan = ScanBases();

  for (int c = 0; c < kCylinders; ++c) {
    const auto cu = static_cast<std::size_t>(c);
    ExactCylinderEvents& ev = row.cyl[cu];
    ev.front.lap = frontLap;
    ev.rear.lap = rearLap;
    ev.front.exhaustClearance = frontClearance;
    ev.rear.exhaustClearance = rearClearance;
    // Sweep angles of this cylinder's front and back dead centres.
    const double frontS = Wrap360(turn_ * (WrapAngle(-CrankAngleOf(ws, c, 0)) - start_));
    const double rearS = Wrap360(frontS + 180);
    ev.front.lead = SampleAt(frontS).rec[cu].FrontSteam;
    ev.rear.lead = SampleAt(rearS).rec[cu].RearSteam;

    std::array<Interpolant, kOpenings> f;
    for (std::size_t o = 0; o < kOpenings; ++o) {
      std::array<double, kSamples> y{};
      for (std::size_t j = 0; j < kSamples; ++j)
        y[j] = Opening(samples[j].rec[cu], static_cast<int>(o));
      f[o].Fit(y, SampleBases());
    }

    // One revolution of the interpolant from this cylinder's front dead centre, in scan steps;
    // a later event replaces an earlier one of the same slot, as in the sampled table. Where an
    // opening turns inside a step its extreme is visited too, so a port that opens and closes
    // again within one step is seen.
    struct Point {
      double s;
      std::array<double, kOpenings> v, d;
    };
    const auto pointAt = [&](double s, const Basis& b) {
      Point p{s, {}, {}};
      for (std::size_t o = 0; o < kOpenings; ++o) {
        p.v[o] = f[o].Value(b);
        p.d[o] = f[o].Slope(b);
      }
      return p;
    };
    struct Found {
      double guess, slope, window;
    };
    std::array<std::optional<Found>, kPortEventRules.size()> found;
    double frontMax = -INFINITY, rearMax = -INFINITY, frontMaxS = frontS, rearMaxS = frontS;
    const auto visit = [&](const Point& p, const Point& q) {
      for (std::size_t k = 0; k < kPortEventRules.size(); ++k) {
        const PortEventRule& rule = kPortEventRules[k];
        const auto o = static_cast<std::size_t>(rule.opening);
        if (!Happened(rule, p.v[o], q.v[o])) continue;
        const double hp = Toward(rule, p.v[o]), hq = Toward(rule, q.v[o]);
        const double t = hp / (hp - hq);
        found[k] = Found{p.s + t * (q.s - p.s), (hq - hp) / (q.s - p.s), q.s - p.s};
      }
      if (q.v[0] > frontMax) frontMax = q.v[0], frontMaxS = q.s;
      if (q.v[2] > rearMax) rearMax = q.v[2], rearMaxS = q.s;
    };
    Point prev = pointAt(frontS, Basis(frontS));
    const int first = static_cast<int>(std::floor(frontS / kExactScanStep)) + 1;
    for (int j = 0; j <= kScanPoints; ++j) {
      const double s = j < kScanPoints ? (first + j) * kExactScanStep : frontS + 360;
      const Point next = j < kScanPoints
                             ? pointAt(s, scan[static_cast<std::size_t>((first + j) % kScanPoints)])
                             : pointAt(s, Basis(frontS));
      if (next.s <= prev.s) continue;
      // A turn of the valve inside the step: visit the extreme first. The four openings of a
      // cylinder move with its one valve, so the front steam opening's turns are theirs.
      if ((prev.d[0] > 0) != (next.d[0] > 0) && prev.d[0] != next.d[0]) {
        const double t = prev.d[0] / (prev.d[0] - next.d[0]);
        const double se = prev.s + t * (next.s - prev.s);
        if (se > prev.s && se < next.s) {
          const Point mid = pointAt(se, Basis(se));
          visit(prev, mid);
          prev = mid;
        }
      }
      visit(prev, next);
      prev = next;
    }

    for (std::size_t k = 0; k < kPortEventRules.size(); ++k) {
      if (!found[k]) continue;
      const bool front = kPortEventRules[k].side == PortSide::Front;
      ExactEndEvents& end = front ? ev.front : ev.rear;
      end.*kSlots[k] = Refine(found[k]->guess, found[k]->slope, found[k]->window, c,
                              static_cast<int>(k), front ? 0.0 : 180.0);
    }
    // The full-travel openings, solved where the interpolant has them.
    ev.front.fullTravelOpening = SampleAt(frontMaxS).rec[cu].FrontSteam;
    ev.rear.fullTravelOpening = SampleAt(rearMaxS).rec[cu].RearSteam;
    ev.front.maxPortOpening = std::min(ev.front.fullTravelOpening, frontWidth);
    ev.rear.maxPortOpening = std::min(ev.rear.fullTravelOpening, rearWidth);
  }
  row.error = ws.run.ErrorFlag;
  return row;
}

std::vector<ExactEventRow> ComputeExactEventTable(const Workspace& ws,
                                                  std::span<const float> offsets) {
  ExactEventSolver solver(ws);
  std::vector<ExactEventRow> rows;
  rows.reserve(offsets.size());
  for (float d : offsets) rows.push_back(solver.Row(d, OffsetRunsForward(ws, d)));
  return rows;
}

}  // namespace gearsim
