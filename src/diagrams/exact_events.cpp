// Exact valve events: a coarse sweep of the driver, a trigonometric interpolant of each port
// opening through it to find where the openings cross zero, and solves of the gear around each
// crossing to pin it down.
#include "diagrams/exact_events.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <mutex>
#include <utility>

#include "diagrams/diagram_frame.h"
#include "diagrams/port_events.h"
#include "diagrams/valve_event_table.h"
#include "model/angles.h"
#include "model/guards.h"
#include "model/thread_pool.h"

namespace gearsim {

namespace {

constexpr int kCylinders = 3;
constexpr int kOpenings = 4;  // front steam, front exhaust, rear steam, rear exhaust
constexpr std::size_t kFrontSteam = 0, kRearSteam = 2;
constexpr int kSamples = static_cast<int>(360 / kExactSweepStep);
static_assert(kSamples % 2 == 0, "the interpolant's highest harmonic is a cosine alone");
constexpr int kHarmonics = kSamples / 2;
constexpr int kScanPoints = static_cast<int>(360 / kExactScanStep);
static_assert(360 / kExactScanStep == kScanPoints, "the scan closes on itself");
// Each sweep interval is tested for a scan in parts of this many scan steps.
constexpr int kPointsPerPart = 10;
constexpr double kPartStep = kPointsPerPart * kExactScanStep;
constexpr int kPointsPerInterval = static_cast<int>(kExactSweepStep / kExactScanStep);
static_assert(kExactSweepStep / kExactScanStep == kPointsPerInterval &&
                  kPointsPerInterval % kPointsPerPart == 0,
              "the parts of an interval begin and end on scan points");
constexpr std::size_t kPartsPerInterval = kPointsPerInterval / kPointsPerPart;
constexpr std::size_t kParts = kSamples * kPartsPerInterval;
constexpr double kRadPerDeg = kPi / 180;
// Bounds on the refinement: the walk from the interpolant's guess towards the crossing, and the
// secant steps inside the bracket. Both end far sooner on any gear whose openings are continuous.
constexpr int kMaxWalkSteps = 24;
constexpr double kMaxWalk =
    2;  // degrees: beyond this the interpolant saw a crossing the gear has not
constexpr int kMaxRefineSteps = 100;
// The first step from the guess, in degrees: about how far the interpolant's crossings lie from
// the gear's (the samples carry the searches' steps, which no smooth curve follows). The
// opening at the guess says little more: near the crossing it is mostly that step noise.
constexpr double kFirstStep = 0.003;
// The table's rows are shared among at most this many threads, each given at least
// kMinRowsPerWorker rows, so that a short table stays on the caller's thread.
constexpr unsigned kMaxTableWorkers = 8;
constexpr std::size_t kMinRowsPerWorker = 4;
// Walks started again after the squeeze ended beside a lone flicker of the opening.
constexpr int kMaxRestarts = 2;
// An end of the bracket that moved from no further than this (degrees of the sweep) has its
// side confirmed by the solve it moved from.
constexpr double kConfirmedReach = 1.5 * kExactEventTolerance;
// How much steeper than the interpolant's slope the opening may seem across a bracket and still
// count as smooth.
constexpr double kSmoothFactor = 2;

// Reduces an angle into (-180, 180].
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
    double slope = 0, change = 0;
    for (std::size_t k = 1; k <= kHarmonics; ++k) {
      const double amplitude = std::hypot(a_[k], b_[k]);
      slope += static_cast<double>(k) * amplitude;
      change += static_cast<double>(k * k) * amplitude;
    }
    slopeBound_ = slope * kRadPerDeg;
    slopeChangeBound_ = change * kRadPerDeg * kRadPerDeg;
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
  // A bound on |Slope| over the whole revolution.
  double SlopeBound() const { return slopeBound_; }
  // A bound on how fast Slope changes, per degree of s.
  double SlopeChangeBound() const { return slopeChangeBound_; }

 private:
  std::array<double, kHarmonics + 1> a_{}, b_{};
  double slopeBound_ = 0, slopeChangeBound_ = 0;  // of the fit, computed with it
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

// One solve of the cylinder being refined, and its opening towards the event.
struct ExactEventSolver::Probe {
  double s = 0;
  ValveRecord rec;
  double h = 0;  // < 0 before the event, >= 0 after it
};

ExactEventSolver::ExactEventSolver(const GearCore& ws) : ws_(std::make_unique<GearCore>(ws)) {
  ws_->run.PolishClosures = true;
}

ExactEventSolver::~ExactEventSolver() = default;

double ExactEventSolver::DriverAt(double s) const { return start_ + turn_ * s; }

ExactEventSolver::Sample ExactEventSolver::SampleAt(double s) {
  const float driver = WrapAngle(static_cast<float>(DriverAt(s)));
  ws_->run.DriverAngle = driver;
  SolveWithValves(*ws_);
  ++solves_;
  // Every loop of the gear is now closed in this row: the next solves may start from there.
  ws_->run.WarmSearches = !ws_->run.ErrorFlag;
  Sample out;
  out.s = s;
  for (std::size_t c = 0; c < kCylinders; ++c) {
    out.rec[c] = ws_->valves.cyl[c];
    solved_[c].emplace(std::bit_cast<std::uint32_t>(driver), out.rec[c]);
  }
  return out;
}

ValveRecord ExactEventSolver::CylinderAt(double s, int cyl) {
  const float driver = WrapAngle(static_cast<float>(DriverAt(s)));
  const auto cu = static_cast<std::size_t>(std::clamp(cyl, 0, kCylinders - 1));
  auto& memo = solved_[cu];
  const auto key = std::bit_cast<std::uint32_t>(driver);
  if (const auto it = memo.find(key); it != memo.end()) return it->second;
  ws_->run.DriverAngle = driver;
  ws_->gear->SolveCylinderValves(*ws_, static_cast<int>(cu));
  ++solves_;
  ++cylinderSolves_;
  return memo.emplace(key, ws_->valves.cyl[cu]).first->second;
}

// The gear is solved at the interpolant's guess, which says on which side the crossing lies,
// and then in growing steps towards it until the opening has changed sign. The bracket is then
// squeezed by secant steps aimed a little past their estimate, so that a good estimate closes
// the bracket with the next solve, where the opening is smooth (polished closures), and by
// bisection where it is not or a step has not halved the bracket.
std::optional<ExactEvent> ExactEventSolver::Refine(double guess, double slope, double window,
                                                   int cyl, int rule, double deadCentreCrank) {
  const PortEventRule& r = kPortEventRules[static_cast<std::size_t>(rule)];
  const auto at = [&](double s) {
    Probe p;
    p.s = s;
    p.rec = CylinderAt(s, cyl);
    p.h = Toward(r, Opening(p.rec, r.opening));
    return p;
  };

  const double reach = std::max(window, kMaxWalk);
  Probe lo, hi;
  // From a solve, in growing steps towards the crossing its sign points to, until the opening
  // has changed sign: then lo.s < hi.s, h(lo) < 0 <= h(hi).
  const auto bracket = [&](Probe from) {
    const double dir = from.h < 0 ? 1 : -1;
    double step = std::min(kFirstStep, reach);
    double walked = 0;
    for (int i = 0; i < kMaxWalkSteps && walked <= reach; ++i) {
      walked += step;
      const Probe to = at(from.s + dir * step);
      if ((to.h < 0) != (from.h < 0)) {
        lo = dir > 0 ? from : to;
        hi = dir > 0 ? to : from;
        return true;
      }
      from = to;
      step *= 2;
    }
    return false;
  };
  // Where each end of the bracket was before it last moved: a solve of the same side.
  double loBefore = -INFINITY, hiBefore = INFINITY;
  const auto take = [&](const Probe& x) {
    if (!(x.s > lo.s && x.s < hi.s)) return;
    if (x.h < 0) {
      loBefore = lo.s;
      lo = x;
    } else {
      hiBefore = hi.s;
      hi = x;
    }
  };
  const auto squeeze = [&] {
    double before = INFINITY;  // the bracket's width before the last step
    for (int step = 0; step < kMaxRefineSteps && hi.s - lo.s > kExactEventTolerance; ++step) {
      const float tlo = WrapAngle(static_cast<float>(DriverAt(lo.s)));
      const float thi = WrapAngle(static_cast<float>(DriverAt(hi.s)));
      // Nothing lies between two neighbouring driver angles.
      if (tlo == thi || std::nextafter(tlo, thi) == thi) break;
      const double width = hi.s - lo.s;
      const double x = lo.s - lo.h * width / (hi.h - lo.h);
      double next = 0.5 * (lo.s + hi.s);
      // A secant step pays only where the opening is smooth at the bracket's scale: its ends'
      // openings no larger than the interpolant's slope accounts for. On a staircase of the
      // searches' steps bisection alone makes headway.
      const bool smooth = std::max(-lo.h, hi.h) <= kSmoothFactor * slope * width;
      if (smooth && width <= 0.5 * before && x > lo.s && x < hi.s) {
        // Past the estimate by half the tolerance, away from the nearer end: when the estimate
        // is good the crossing then lies between this solve and that end.
        const double past = 0.5 * kExactEventTolerance;
        next = x - lo.s < hi.s - x ? x + past : x - past;
        next = std::clamp(next, lo.s + 0.25 * kExactEventTolerance,
                          hi.s - 0.25 * kExactEventTolerance);
      }
      before = width;
      take(at(next));
    }
  };

  Probe from = at(guess);
  for (int attempt = 0;; ++attempt) {
    if (!bracket(from)) return std::nullopt;
    loBefore = -INFINITY;
    hiBefore = INFINITY;
    squeeze();
    // Near a crossing the openings flicker by a step of the searches across zero, over a zone
    // about the crossing of the smooth motion (which the guess estimates) and more sparsely
    // towards its edges, now and then at a single driver angle. An end of the bracket on the
    // far side of the guess may be such a lone flicker, and the crossing beside it none at the
    // tolerance's scale: one solve a tolerance further out tells (unless the end moved there
    // from a solve that close), and a flicker starts the walk again from there.
    if (attempt >= kMaxRestarts) break;
    const bool past = 0.5 * (lo.s + hi.s) > guess;
    if (past ? lo.s - loBefore <= kConfirmedReach : hiBefore - hi.s <= kConfirmedReach) break;
    const Probe out = past ? at(lo.s - kExactEventTolerance) : at(hi.s + kExactEventTolerance);
    if ((out.h < 0) == past) break;
    from = out;
  }
  const double plo = lo.rec.PistonPos, phi = hi.rec.PistonPos;
  // Linear in the last bracket, as the sampled table places its events.
  const double gl = std::fabs(lo.h), gh = std::fabs(hi.h);
  const double w = gl + gh > 0 ? gl / (gl + gh) : 0.5;
  ExactEvent e;
  e.pistonPos = plo + w * (phi - plo);
  e.percent = PercentOfStroke(e.pistonPos, r.side != PortSide::Front);
  const double s = lo.s + w * (hi.s - lo.s);
  e.driverAngle = Wrap360(DriverAt(s));
  e.crankAngle = turn_ * SignedDegrees(DriverAt(s) + CrankAngleOf(*ws_, cyl, 0) - deadCentreCrank);
  return e;
}

ExactEventRow ExactEventSolver::Row(float offset, bool forward) {
  GearCore& ws = *ws_;
  ExactEventRow row;
  row.revArmOffset = offset;
  row.revArmPos = ws.run.RevArmCentre + offset;
  row.forward = forward;
  ws.run.RevArmPos = row.revArmPos;
  ws.run.ErrorFlag = false;
  // Each row closes its loops from the defined searches first, so that it takes nothing from
  // the rows before it.
  ws.run.WarmSearches = false;
  turn_ = forward ? 1 : -1;
  start_ = WrapAngle(-CrankAngleOf(ws, kRightCyl, 0));
  for (auto& memo : solved_) memo.clear();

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
    ev.front.lead = CylinderAt(frontS, c).FrontSteam;
    ev.rear.lead = CylinderAt(rearS, c).RearSteam;

    std::array<Interpolant, kOpenings> f;
    for (std::size_t o = 0; o < kOpenings; ++o) {
      std::array<double, kSamples> y{};
      for (std::size_t j = 0; j < kSamples; ++j)
        y[j] = Opening(samples[j].rec[cu], static_cast<int>(o));
      f[o].Fit(y, SampleBases());
    }

    // Which openings each part of a sweep interval needs scanned: those that may reach zero in
    // it, and the steam openings where they may exceed the largest value met at the parts'
    // ends. The bounds hold for the interpolant itself (its slope bound over the part's width),
    // so a part left out holds no crossing and no maximum the scan could find; the rest is
    // scanned point by point. An interval is first tested whole, and only one that may need a
    // scan has its parts' inner ends evaluated and tested.
    std::array<unsigned, kParts> need{};
    for (std::size_t o = 0; o < kOpenings; ++o) {
      // The opening at every part's end, where evaluated (the sample points always).
      std::array<double, kParts> v{};
      std::array<bool, kSamples> coarse{};
      for (std::size_t j = 0; j < kSamples; ++j)
        v[j * kPartsPerInterval] = f[o].Value(SampleBases()[j]);
      double largest = -INFINITY;
      for (std::size_t j = 0; j < kSamples; ++j)
        largest = std::max(largest, v[j * kPartsPerInterval]);
      const double reach = f[o].SlopeBound() * kExactSweepStep;
      const double slack = 1e-9 * (1 + std::fabs(largest) + reach);
      const bool steam = o == kFrontSteam || o == kRearSteam;
      const auto mayNeed = [&](double a, double b, double within, double above) {
        const bool apart = (a > 0 && b > 0) || (a < 0 && b < 0);
        const bool crossing = !apart || std::fabs(a) + std::fabs(b) <= within + slack;
        const bool peak = steam && 0.5 * (a + b + within) + slack >= above;
        return crossing || peak;
      };
      for (std::size_t j = 0; j < kSamples; ++j) {
        const double a = v[j * kPartsPerInterval], b = v[((j + 1) % kSamples) * kPartsPerInterval];
        coarse[j] = mayNeed(a, b, reach, largest);
        if (!coarse[j]) continue;
        for (std::size_t m = 1; m < kPartsPerInterval; ++m) {
          v[j * kPartsPerInterval + m] = f[o].Value(
              scan[j * static_cast<std::size_t>(kPointsPerInterval) + m * kPointsPerPart]);
          largest = std::max(largest, v[j * kPartsPerInterval + m]);
        }
      }
      const double partReach = f[o].SlopeBound() * kPartStep;
      for (std::size_t j = 0; j < kSamples; ++j) {
        if (!coarse[j]) continue;
        for (std::size_t m = 0; m < kPartsPerInterval; ++m) {
          const std::size_t k = j * kPartsPerInterval + m;
          if (mayNeed(v[k], v[(k + 1) % kParts], partReach, largest)) need[k] |= 1u << o;
        }
      }
    }

    // One revolution of the interpolant from this cylinder's front dead centre, in scan steps;
    // a later event replaces an earlier one of the same slot, as in the sampled table. Where an
    // opening turns inside a step its extreme is visited too, so a port that opens and closes
    // again within one step is seen.
    //
    // The front steam opening's slope is computed only where it may change sign within a step:
    // elsewhere its bound on the slope's change over the step (and the rounding of the sums)
    // keeps the sign of the last slope computed, so no turn can lie there.
    struct Point {
      double s;
      unsigned mask;  // the openings whose values are computed
      std::array<double, kOpenings> v;
      // The front steam opening's slope where computed; otherwise its sign and a floor under
      // its magnitude.
      std::optional<double> turn;
      bool rising = false;
      double floor = 0;
    };
    const auto pointAt = [&](double s, const Basis& b, unsigned mask) {
      Point p{s, mask, {}, std::nullopt};
      for (std::size_t o = 0; o < kOpenings; ++o)
        if (mask & (1u << o)) p.v[o] = f[o].Value(b);
      return p;
    };
    const double turnDrift = f[kFrontSteam].SlopeChangeBound();
    const double turnNoise = 1e-9 * (1 + f[kFrontSteam].SlopeBound());
    struct Found {
      double guess, slope, window;
    };
    std::array<std::optional<Found>, kPortEventRules.size()> found;
    double frontMax = -INFINITY, rearMax = -INFINITY, frontMaxS = frontS, rearMaxS = frontS;
    const auto visit = [&](const Point& p, const Point& q) {
      for (std::size_t k = 0; k < kPortEventRules.size(); ++k) {
        const PortEventRule& rule = kPortEventRules[k];
        const auto o = static_cast<std::size_t>(rule.opening);
        if (!(q.mask & (1u << o)) || !Happened(rule, p.v[o], q.v[o])) continue;
        const double hp = Toward(rule, p.v[o]), hq = Toward(rule, q.v[o]);
        const double t = hp / (hp - hq);
        found[k] = Found{p.s + t * (q.s - p.s), (hq - hp) / (q.s - p.s), q.s - p.s};
      }
      if ((q.mask & (1u << kFrontSteam)) && q.v[kFrontSteam] > frontMax)
        frontMax = q.v[kFrontSteam], frontMaxS = q.s;
      if ((q.mask & (1u << kRearSteam)) && q.v[kRearSteam] > rearMax)
        rearMax = q.v[kRearSteam], rearMaxS = q.s;
    };
    const int first = static_cast<int>(std::floor(frontS / kExactScanStep)) + 1;
    const Basis startBasis(frontS);
    const auto basisAt = [&](int j) -> const Basis& {
      return j < 0 || j >= kScanPoints ? startBasis
                                       : scan[static_cast<std::size_t>((first + j) % kScanPoints)];
    };
    const auto scanS = [&](int j) {
      return j < 0 ? frontS : j < kScanPoints ? (first + j) * kExactScanStep : frontS + 360;
    };
    // The part a step lies in (every step lies inside one): the one before scan point first + j
    // when both its ends are scan points, else from the middle of the step.
    const auto partOf = [&](int j, double from, double to) {
      if (j > 0 && j < kScanPoints)
        return static_cast<std::size_t>((first + j - 1) / kPointsPerPart) % kParts;
      const double middle = Wrap360(0.5 * (from + to));
      return static_cast<std::size_t>(
          std::clamp(static_cast<int>(middle / kPartStep), 0, static_cast<int>(kParts) - 1));
    };
    Point prev{frontS, 0, {}, std::nullopt};
    for (int j = 0; j <= kScanPoints; ++j) {
      const double s = scanS(j);
      if (s <= prev.s) continue;
      const unsigned mask = need[partOf(j, prev.s, s)];
      if (mask == 0) {
        // The part's later steps are left out too: on to its last scan point.
        if (j > 0 && j < kScanPoints)
          j = std::min((first + j - 1) / kPointsPerPart * kPointsPerPart + kPointsPerPart - first,
                       kScanPoints - 1);
        prev = Point{scanS(j), 0, {}, std::nullopt};
        continue;
      }
      if (prev.mask != mask) {
        Point again = pointAt(prev.s, basisAt(j - 1), mask);
        again.turn = prev.turn;
        again.rising = prev.rising;
        again.floor = prev.floor;
        prev = again;
      }
      Point next = pointAt(s, basisAt(j), mask);
      const double drift = turnDrift * (next.s - prev.s) + 2 * turnNoise;
      const double known = prev.turn ? std::fabs(*prev.turn) : prev.floor;
      if (known > drift) {
        next.rising = prev.turn ? *prev.turn > 0 : prev.rising;
        next.floor = known - drift;
      } else {
        if (!prev.turn) prev.turn = f[kFrontSteam].Slope(basisAt(j - 1));
        next.turn = f[kFrontSteam].Slope(basisAt(j));
      }
      // A turn of the valve inside the step: visit the extreme first. The four openings of a
      // cylinder move with its one valve, so the front steam opening's turns are theirs.
      if (next.turn && (*prev.turn > 0) != (*next.turn > 0) && *prev.turn != *next.turn) {
        const double t = *prev.turn / (*prev.turn - *next.turn);
        const double se = prev.s + t * (next.s - prev.s);
        if (se > prev.s && se < next.s) {
          const Point mid = pointAt(se, Basis(se), mask);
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
    ev.front.fullTravelOpening = CylinderAt(frontMaxS, c).FrontSteam;
    ev.rear.fullTravelOpening = CylinderAt(rearMaxS, c).RearSteam;
    ev.front.maxPortOpening = std::min(ev.front.fullTravelOpening, frontWidth);
    ev.rear.maxPortOpening = std::min(ev.rear.fullTravelOpening, rearWidth);
    ev.front.portWidth = frontWidth;
    ev.rear.portWidth = rearWidth;
    // A port that opens by no more than the threshold has not opened: its crossings are the
    // solve's noise about a valve edge that only touches the port's.
    double frontExhaust = -INFINITY, rearExhaust = -INFINITY;
    for (const Sample& smp : samples) {
      frontExhaust = std::max(frontExhaust, static_cast<double>(smp.rec[cu].FrontExhaust));
      rearExhaust = std::max(rearExhaust, static_cast<double>(smp.rec[cu].RearExhaust));
    }
    for (auto [end, exhaust] :
         {std::pair{&ev.front, frontExhaust}, std::pair{&ev.rear, rearExhaust}}) {
      if (!(end->fullTravelOpening > kOpeningThreshold))
        end->admission = end->cutoff = std::nullopt;
      if (!(exhaust > kOpeningThreshold)) end->release = end->compression = std::nullopt;
    }
  }
  row.error = ws.run.ErrorFlag;
  return row;
}

std::vector<ExactEventRow> ComputeExactEventTable(const GearCore& ws,
                                                  std::span<const float> offsets,
                                                  ExactTableCounts* counts, unsigned maxThreads) {
  // The rows are independent of one another (each clears its solver's memory and takes nothing
  // from the copy's earlier solves that reaches a record), so they are shared out among workers,
  // each with its own solver on its own copy; the caller's thread is one of them.
  std::vector<ExactEventRow> rows(offsets.size());
  std::atomic<std::size_t> next{0};
  std::mutex tally;
  const auto work = [&] {
    if (next.load() >= offsets.size()) return;  // started late: every row is taken
    ExactEventSolver solver(ws);
    for (std::size_t i = next++; i < offsets.size(); i = next++)
      rows[i] = solver.Row(offsets[i], OffsetRunsForward(ws, offsets[i]));
    if (counts) {
      const std::lock_guard<std::mutex> lock(tally);
      counts->solves += solver.Solves();
      counts->cylinderSolves += solver.CylinderSolves();
    }
  };
  ThreadPool& pool = ThreadPool::Shared();
  const unsigned threads = maxThreads == 0 ? pool.Threads() : std::min(maxThreads, pool.Threads());
  const std::size_t workers =
      std::min({static_cast<std::size_t>(threads), static_cast<std::size_t>(kMaxTableWorkers),
                std::max<std::size_t>(1, offsets.size() / kMinRowsPerWorker)});
  // Each worker takes rows until none are left, so a worker the pool starts late (its threads
  // busy with other tables) finds the rows done and makes no copy.
  pool.ForEach(
      workers, [&](std::size_t) { work(); }, static_cast<unsigned>(workers));
  return rows;
}

}  // namespace gearsim
