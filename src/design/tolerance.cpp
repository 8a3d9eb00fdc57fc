// The tolerance study: one-at-a-time changes, worst-case corners and a seeded Monte Carlo.
#include "design/tolerance.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "design/optimise.h"
#include "design/parallel_for.h"
#include "design/sensitivity.h"
#include "model/dimension_entry.h"
#include "model/presentation.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

// The aims of one design (a figure NaN where the aim was not measured), and whether the gear
// failed to close at some row.
struct DesignFigures {
  std::vector<AimCheck> aims;
  bool error = false;
  // An index past the end and an aim without a figure both give NaN, so callers need only one
  // std::isfinite test.
  double Figure(std::size_t a) const {
    return a < aims.size() ? aims[a].figure.value_or(NAN) : NAN;
  }
};

DesignFigures Figures(const Workspace& ws, std::span<const int> ids,
                      std::span<const float> values) {
  // WithDimensions works on a copy, so ws stays untouched and many designs can be measured from it
  // at once. The temporary copy lives until MeasureAims has returned.
  const DesignAims d = MeasureAims(*std::make_unique<Workspace>(WithDimensions(ws, ids, values)));
  return {d.aims, !AimsClose(d)};
}

// A counter-based generator: the draws of sample i depend on the seed and i alone, so that the
// samples are the same whichever thread computes them.
class SampleRandom {
 public:
  SampleRandom(std::uint64_t seed, std::uint64_t sample)
      : state_(seed ^ (0x9E3779B97F4A7C15ull * (sample + 1))) {}
  // Uniform in [-1, 1).
  double Symmetric() { return 2 * static_cast<double>(Next() >> 11) * 0x1.0p-53 - 1; }

 private:
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Each draw advances this once, so a sample's figures depend on the number and order of its
  // draws. An extra draw shifts all the later ones of that sample.
  std::uint64_t state_;
};

double Percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return NAN;
  const double at = share * static_cast<double>(sorted.size() - 1);
  const auto lo = static_cast<std::size_t>(std::floor(at));
  // Held to the last element, so that a single value or a share of 1 does not read past the end.
  const std::size_t hi = std::min(lo + 1, sorted.size() - 1);
  return sorted[lo] + (at - static_cast<double>(lo)) * (sorted[hi] - sorted[lo]);
}

std::string Named(const DimensionInfo& d) {
  return "dimension " + std::to_string(d.id) + " " + std::string(d.field);
}

// Gives the caller's dimensions in their order, then the pinned rods that only play affects. What
// is returned is never empty, and each entry has a tolerance or play above 0.
std::vector<ToleranceDimension> CheckedDimensions(const Workspace& ws, const ToleranceOptions& o) {
  const GearModel& gear = *ws.gear;
  const std::span<const int> pinned = gear.Presentation().design.pinnedRods;
  const auto isPinned = [&](int id) {
    return std::find(pinned.begin(), pinned.end(), id) != pinned.end();
  };
  // NaN compares false with everything, so the sign test alone would let it through.
  if (!std::isfinite(o.pinClearance) || o.pinClearance < 0)
    throw std::invalid_argument("the pin clearance must be a finite figure of 0 or more");
  std::vector<ToleranceDimension> dims;
  const auto add = [&](const DimensionInfo& info, float tolerance) {
    // Entries of zero tolerance are still in `dims` here, so a repeated dimension is refused even
    // when its tolerance is 0.
    for (const ToleranceDimension& d : dims)
      if (d.id == info.id) throw std::invalid_argument(Named(info) + " is toleranced twice");
    if (!std::isfinite(tolerance) || tolerance < 0)
      throw std::invalid_argument(Named(info) +
                                  ": the tolerance must be a finite figure of 0 or more");
    ToleranceDimension d{info.id, info.field, GetDimension(ws, info.id), tolerance,
                         isPinned(info.id) ? o.pinClearance : 0.0f};
    // A dimension measured from a line (value 0) takes any tolerance; any other may not be
    // made more than its whole value off.
    const double reach = static_cast<double>(d.tolerance) + d.play;
    // Both parts count together: a rod of 0.1 with tolerance 0.06 and play 0.05 reaches 0.11 and
    // is refused. A reach equal to the value is accepted.
    if (d.value != 0 && reach > std::fabs(d.value))
      throw std::invalid_argument(Named(info) + ": the tolerance" +
                                  (d.play > 0 ? " with the pins' play" : "") + " (" +
                                  Shortest(static_cast<float>(reach)) +
                                  ") is larger than the dimension (" + Shortest(d.value) + ")");
    dims.push_back(d);
  };
  for (const DimensionTolerance& t : o.dims) {
    const DimensionInfo* info = LookUpDimension(gear, t.id);
    if (info == nullptr)
      throw std::invalid_argument("the gear has no dimension " + std::to_string(t.id));
    add(*info, t.tolerance);
  }
  if (o.pinClearance > 0)
    for (int id : pinned) {
      // Without this test, a pinned rod the caller has already named would be refused by `add` as
      // toleranced twice.
      const bool given = std::any_of(dims.begin(), dims.end(),
                                     [id](const ToleranceDimension& d) { return d.id == id; });
      const DimensionInfo* info = LookUpDimension(gear, id);
      if (!given && info != nullptr) add(*info, 0);
    }
  // Done only after the pinned rods are added and all checks made. A rod given a tolerance of 0
  // stays if it has play.
  std::erase_if(dims, [](const ToleranceDimension& d) { return d.tolerance == 0 && d.play == 0; });
  if (dims.empty()) throw std::invalid_argument("no dimension has a tolerance or play");
  return dims;
}

}  // namespace

// A rod that `given` names with a tolerance of 0 keeps that 0 and does not get `rodTolerance`.
std::vector<DimensionTolerance> WithRodTolerance(const GearModel& gear,
                                                 std::span<const DimensionTolerance> given,
                                                 float rodTolerance) {
  std::vector<DimensionTolerance> out;
  for (int id : gear.Presentation().design.pinnedRods)
    if (std::none_of(given.begin(), given.end(),
                     [id](const DimensionTolerance& t) { return t.id == id; }))
      out.push_back({id, rodTolerance});
  out.insert(out.end(), given.begin(), given.end());
  return out;
}

ToleranceOptions ReportToleranceOptions(const GearModel& gear, int samples) {
  ToleranceOptions o;
  o.dims = WithRodTolerance(gear, {}, kDefaultRodTolerance);
  o.samples = samples;
  o.seed = kReportToleranceSeed;
  return o;
}

// Measures 1 + 2n + 2 * aims + samples designs: with 8 dimensions, 5 aims and 100 samples that is
// 127. The corners must follow the single changes, whose signs choose their ends; the samples use
// neither.
ToleranceResult ComputeTolerance(const Workspace& ws, const ToleranceOptions& options) {
  if (options.samples < 1 || options.samples > kMaxToleranceSamples)
    throw std::invalid_argument("the number of samples must be 1 to " +
                                std::to_string(kMaxToleranceSamples));
  ToleranceResult result;
  result.dims = CheckedDimensions(ws, options);
  result.samples = options.samples;
  const std::vector<ToleranceDimension>& dims = result.dims;
  const std::size_t n = dims.size();
  // These three run parallel to `dims`: index j means the same dimension in all of them and in
  // `effect`.
  std::vector<int> ids;
  std::vector<float> nominal, reach;
  for (const ToleranceDimension& d : dims) {
    ids.push_back(d.id);
    nominal.push_back(d.value);
    reach.push_back(d.tolerance + d.play);
  }
  // Every design measured goes through here, so that a stop takes effect within one design.
  const auto measure = [&](std::span<const float> values) {
    // ParallelFor's bodies come through here too, so `stop` must bear being called from several
    // threads at once.
    if (options.stop && options.stop()) throw ToleranceStopped();
    return Figures(ws, ids, values);
  };
  const DesignFigures base = measure(nominal);
  const std::size_t aims = base.aims.size();

  // Each dimension alone at -reach and +reach.
  std::vector<DesignFigures> single(2 * n);
  // Slot 2j holds dimension j at -reach and slot 2j+1 at +reach, so k = 5 is dimension 2 at
  // +reach. Each body writes only its own slot of a vector sized beforehand, so no lock is needed.
  ParallelFor(2 * n, [&](std::size_t k) {
    std::vector<float> v = nominal;
    const std::size_t j = k / 2;
    v[j] += (k % 2 == 0 ? -1.0f : 1.0f) * reach[j];
    single[k] = measure(v);
  });
  // effect[a][j]: half the change of aim a from dimension j's -reach to its +reach (0 where
  // either side has no figure).
  std::vector<std::vector<double>> effect(aims, std::vector<double>(n, 0));
  for (std::size_t a = 0; a < aims; ++a)
    for (std::size_t j = 0; j < n; ++j) {
      // The sign is kept: 3.0 at -reach and 3.4 at +reach give +0.2. An aim that moves equally in
      // the same direction on both sides gives 0.
      const double lo = single[2 * j].Figure(a), hi = single[2 * j + 1].Figure(a);
      if (std::isfinite(lo) && std::isfinite(hi)) effect[a][j] = (hi - lo) / 2;
    }

  // The corners: every dimension at the end of its reach that moves the aim up (or down).
  std::vector<DesignFigures> corners(2 * aims);
  ParallelFor(2 * aims, [&](std::size_t k) {
    const std::size_t a = k / 2;
    const double sense = k % 2 == 0 ? 1 : -1;
    std::vector<float> v = nominal;
    for (std::size_t j = 0; j < n; ++j) {
      const double e = sense * effect[a][j];
      // Where the high corner is sought, an effect of -0.2 puts the dimension at -reach; an effect
      // of 0 leaves it nominal. Only signs of one-at-a-time changes are used, so where dimensions
      // interact the corner need not be the aim's true extreme.
      v[j] += e > 0 ? reach[j] : e < 0 ? -reach[j] : 0.0f;
    }
    corners[k] = measure(v);
  });

  // The Monte Carlo designs: every tolerance uniform, each pin of a rod uniform within half the
  // clearance, so that a rod's play is the sum of its two pins'.
  std::vector<DesignFigures> samples(static_cast<std::size_t>(options.samples));
  ParallelFor(samples.size(), [&](std::size_t i) {
    SampleRandom random(options.seed, i);
    std::vector<float> v = nominal;
    for (std::size_t j = 0; j < n; ++j) {
      double change = dims[j].tolerance * random.Symmetric();
      // With a play of 0.02 each pin adds up to 0.01 either way, so small sums are likelier than
      // the full 0.02. The draws are taken even when play is 0, which keeps the later dimensions'
      // draws in place.
      for (int pin = 0; pin < 2; ++pin) change += 0.5 * dims[j].play * random.Symmetric();
      v[j] = static_cast<float>(v[j] + change);
    }
    samples[i] = measure(v);
  });

  // An unsound sample is not discarded: any finite figures it has still enter the spreads below.
  for (const DesignFigures& s : samples) result.unsound += s.error ? 1 : 0;
  for (std::size_t a = 0; a < aims; ++a) {
    AimSpread s;
    s.id = base.aims[a].id;
    s.nominal = base.aims[a].figure.value_or(NAN);
    std::vector<double> got;
    for (const DesignFigures& d : samples)
      if (std::isfinite(d.Figure(a))) {
        got.push_back(d.Figure(a));
        // A finite figure means a is within d.aims, so the direct index is in range.
        s.passed += d.aims[a].pass ? 1 : 0;
      }
    // Percentile, front and back all rely on this order.
    std::sort(got.begin(), got.end());
    s.measured = static_cast<int>(got.size());
    s.p5 = Percentile(got, 0.05);
    s.p95 = Percentile(got, 0.95);
    s.min = got.empty() ? NAN : got.front();
    s.max = got.empty() ? NAN : got.back();
    s.cornerHigh = corners[2 * a].Figure(a);
    s.cornerLow = corners[2 * a + 1].Figure(a);
    for (std::size_t j = 0; j < n; ++j)
      if (effect[a][j] != 0) s.contributors.push_back({dims[j].id, effect[a][j]});
    // Ranked by size whatever the sign, while the stored effect keeps its sign. Equal effects stay
    // in the order of `dims`, so the ranking is repeatable.
    std::stable_sort(s.contributors.begin(), s.contributors.end(),
                     [](const Contribution& x, const Contribution& y) {
                       return std::fabs(x.effect) > std::fabs(y.effect);
                     });
    // Cut only after sorting, so the strongest remain. Fewer may be listed, since dimensions with
    // no effect were left out.
    if (s.contributors.size() > kToleranceContributors)
      s.contributors.resize(kToleranceContributors);
    result.aims.push_back(std::move(s));
  }
  return result;
}

ToleranceOutcome StudyReportTolerance(const Workspace& ws, int samples,
                                      std::function<bool()> stop) {
  ToleranceOptions o = ReportToleranceOptions(*ws.gear, samples);
  o.stop = std::move(stop);
  try {
    return {ComputeTolerance(ws, o), {}};
  } catch (const std::invalid_argument& e) {
    // Only refused input becomes a message. ToleranceStopped is not an invalid_argument, so it
    // passes through to the caller.
    return {std::nullopt, e.what()};
  }
}

// Contributions carry only an id; this finds the name for it among the study's dimensions.
std::string_view DimensionName(const ToleranceResult& r, int id) {
  for (const ToleranceDimension& d : r.dims)
    if (d.id == id) return d.name;
  return {};
}

}  // namespace gearsim
