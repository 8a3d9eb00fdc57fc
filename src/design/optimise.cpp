// The design optimiser on NLopt's COBYLA.
#include "design/optimise.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "design/parallel_for.h"
#include "design/sensitivity.h"
#include "model/dimension_entry.h"
#include "model/presentation.h"

namespace gearsim {

namespace {

// The aims of one design as the optimiser reads them.
struct Measured {
  bool closes = true;  // mid gear and every row the aims are measured on close the gear
  std::vector<AimCheck> checks;
  // Ends of the rows whose steam port never opens, each counted 1 and more the further its valve
  // falls short of opening the port: what an aim without a figure adds to the goal, so that a
  // search started where ports stay shut is led towards designs that open them.
  double shut = 0;
};

constexpr double kShortfallScale = 1e3;  // per unit length the valve falls short

double Shut(const ExactEventRow& r) {
  double shut = 0;
  for (const ExactCylinderEvents& c : r.cyl)
    for (const ExactEndEvents* e : {&c.front, &c.rear})
      if (!e->cutoff)
        shut += 1 + kShortfallScale * (std::isfinite(e->fullTravelOpening)
                                           ? std::max(0.0, -e->fullTravelOpening)
                                           : 1.0);
  return shut;
}

Measured Measure(const Workspace& ws) {
  const DesignAims d = MeasureAims(ws);
  Measured m{AimsClose(d), d.aims, Shut(d.mid)};
  for (const CutoffRow& r : d.byCutoff)
    if (r.row) m.shut += Shut(*r.row);
  return m;
}

const AimCheck* CheckOf(const Measured& m, std::string_view key) {
  const std::optional<AimId> id = AimOfKey(key);
  return id ? FindAim(m.checks, *id) : nullptr;
}

// The aim's figure, or none when it was not measured or the gear has no such aim.
std::optional<double> FigureOf(const Measured& m, std::string_view key) {
  const AimCheck* a = CheckOf(m, key);
  return a && a->figure && std::isfinite(*a->figure) ? a->figure : std::nullopt;
}

bool GearHasAim(const Measured& m, std::string_view key) { return CheckOf(m, key) != nullptr; }

// The width of an aim's limits for this design, the unit its constraints and guards are
// measured in (1 where the limits give none).
double LimitWidth(const Measured& m, std::string_view key) {
  const AimCheck* a = CheckOf(m, key);
  const double w = a ? a->high - a->low : 0;
  return std::isfinite(w) && w > 0 ? w : 1;
}

// One aim's part of the goal, unweighted: (figure / upper limit)^2 for an aim best at 0, else
// (distance outside the limits / their width)^2.
double GoalTerm(const Measured& m, std::string_view key) {
  const AimCheck* a = CheckOf(m, key);
  const std::optional<double> f = FigureOf(m, key);
  if (a == nullptr || !f) return kUnmeasuredPenalty + m.shut;
  const bool bestAtZero = a->low <= 0;
  const double scale = bestAtZero ? a->high : a->high - a->low;
  const double v = bestAtZero ? std::fabs(*f) : AimExcess(*a);
  const double n = scale > 0 ? v / scale : v;
  return n * n;
}

double Goal(const Measured& m, std::span<const GoalAim> goal) {
  if (!m.closes) return kImpossiblePenalty;
  double sum = 0;
  for (const GoalAim& g : goal) sum += g.weight * GoalTerm(m, g.key);
  return std::isfinite(sum) ? std::min(sum, kImpossiblePenalty) : kImpossiblePenalty;
}

// How far the design is from meeting the constraint, in the aim's limit widths (<= 0: met);
// unmeasured or impossible: a violation of 1.
double Violation(const Measured& m, const AimConstraint& c) {
  const std::optional<double> f = FigureOf(m, c.key);
  if (!m.closes || !f) return 1;
  return std::max(c.low - *f, *f - c.high) / LimitWidth(m, c.key);
}

struct Search {
  const Workspace* ws;
  std::vector<int> ids;
  std::vector<GoalAim> goal;
  std::vector<AimConstraint> constraints;
  int evaluations = 0;
  // The last design measured, so that the goal and every constraint of one point share one
  // measurement (COBYLA asks for them one after the other at the same point).
  std::vector<double> lastX;
  Measured last;

  const Measured& At(unsigned n, const double* x) {
    if (lastX.size() != n || !std::equal(lastX.begin(), lastX.end(), x)) {
      ++evaluations;
      lastX.assign(x, x + n);
      const std::vector<float> values(x, x + n);
      last = Measure(*std::make_unique<Workspace>(WithDimensions(*ws, ids, values)));
    }
    return last;
  }
};

double Objective(unsigned n, const double* x, double* gradient, void* data) {
  (void)gradient;  // COBYLA asks for none
  auto* s = static_cast<Search*>(data);
  return Goal(s->At(n, x), s->goal);
}

struct ConstraintData {
  Search* search;
  std::size_t index;
};

double ConstraintValue(unsigned n, const double* x, double* gradient, void* data) {
  (void)gradient;
  auto* c = static_cast<ConstraintData*>(data);
  return Violation(c->search->At(n, x), c->search->constraints[c->index]);
}

// The k-th point of the Halton sequence in [0, 1)^dims: points spread evenly over the box.
double Halton(int k, int dim) {
  constexpr int kPrimes[] = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41,
                             43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};
  const int base = kPrimes[static_cast<std::size_t>(dim) % std::size(kPrimes)];
  double f = 1, r = 0;
  for (int i = k + 1; i > 0; i /= base) {
    f /= base;
    r += f * (i % base);
  }
  return r;
}

Measured MeasureValues(const Workspace& ws, std::span<const int> ids, std::span<const float> v) {
  return Measure(*std::make_unique<Workspace>(WithDimensions(ws, ids, v)));
}

// An aim the gear measures: one of the table, and not the conjugated gear's on another gear.
void CheckAimKey(const Workspace& ws, std::string_view key) {
  const std::optional<AimId> id = AimOfKey(key);
  if (!id) throw std::invalid_argument("no aim '" + std::string(key) + "'");
  if (RuleOf(*id).conjugatedOnly && !ws.gear->Presentation().design.centreValveConjugated)
    throw std::invalid_argument("gear " + std::string(ws.gear->Key()) + " has no aim '" +
                                std::string(key) + "'");
}

}  // namespace

bool AimsClose(const DesignAims& d) {
  if (d.mid.error) return false;
  for (const CutoffRow& r : d.byCutoff)
    if ((r.fullGear && !r.row) || (r.row && r.row->error)) return false;
  return true;
}

VariedDimension DefaultBounds(const Workspace& ws, int id) {
  const DimensionInfo* info = LookUpDimension(*ws.gear, id);
  if (info == nullptr) throw std::invalid_argument("gear has no dimension " + std::to_string(id));
  float v = GetDimension(ws, id);
  if (!std::isfinite(v)) v = info->nominal;
  const float reach = std::max(kDefaultMinReach, kDefaultReach * std::fabs(v));
  return {id, v - reach, v + reach};
}

OptimiseResult Optimise(const Workspace& ws, const OptimiseProblem& problem,
                        const OptimiseLimits& limits) {
  if (problem.vary.empty()) throw std::invalid_argument("no dimension to vary");
  OptimiseResult result;
  Search search{&ws, {}, problem.goal, {}, 0, {}, {}};
  if (search.goal.empty())
    for (std::string_view key : kDefaultGoalAims) search.goal.push_back({key, 1});
  double weights = 0;
  for (const GoalAim& g : search.goal) {
    CheckAimKey(ws, g.key);
    if (!std::isfinite(g.weight) || g.weight < 0)
      throw std::invalid_argument("the weight of " + std::string(g.key) +
                                  " must be a finite figure of 0 or more");
    weights += g.weight;
  }
  if (!(weights > 0)) throw std::invalid_argument("every weight of the goal is 0");
  for (const AimConstraint& c : problem.constraints) {
    CheckAimKey(ws, c.key);
    if (std::isnan(c.low) || std::isnan(c.high) || !(c.low <= c.high))
      throw std::invalid_argument("the constraint on " + std::string(c.key) +
                                  " needs its low limit at or below its high one");
  }
  std::vector<double> lower, upper;
  for (const VariedDimension& v : problem.vary) {
    if (LookUpDimension(*ws.gear, v.id) == nullptr)
      throw std::invalid_argument("gear has no dimension " + std::to_string(v.id));
    if (!std::isfinite(v.min) || !std::isfinite(v.max) || !(v.min < v.max))
      throw std::invalid_argument("dimension " + std::to_string(v.id) +
                                  ": the bounds need MIN below MAX");
    search.ids.push_back(v.id);
    lower.push_back(v.min);
    upper.push_back(v.max);
    const float given = GetDimension(ws, v.id);
    result.given.push_back(given);
    // A value that is not finite has no nearest bound: the middle of the bounds stands for it.
    result.start.push_back(std::isfinite(given) ? std::clamp(given, v.min, v.max)
                                                : v.min + (v.max - v.min) / 2);
  }
  result.goal = search.goal;
  const std::size_t n = problem.vary.size();

  // The candidates for the start: the design as given (clamped into the bounds), the nominal
  // values, then points spread evenly over the bounds. The first that closes the gear is the
  // reference the guards keep to; the best of them (fewest broken constraints, then the lowest
  // goal) is where the search starts, so that a goal with several valleys is searched from the
  // deepest one seen.
  std::vector<std::vector<float>> candidates{result.start};
  std::vector<std::string_view> from{"the design as given"};
  std::vector<float> nominal;
  for (std::size_t i = 0; i < n; ++i)
    nominal.push_back(std::clamp(LookUpDimension(*ws.gear, search.ids[i])->nominal,
                                 problem.vary[i].min, problem.vary[i].max));
  candidates.push_back(nominal);
  from.push_back("the nominal values");
  for (int k = 0; k < limits.startSamples; ++k) {
    std::vector<float> point;
    for (std::size_t i = 0; i < n; ++i)
      point.push_back(
          static_cast<float>(lower[i] + Halton(k, static_cast<int>(i)) * (upper[i] - lower[i])));
    candidates.push_back(std::move(point));
    from.push_back("a point sampled within the bounds");
  }
  std::vector<Measured> measured(candidates.size());
  ParallelFor(candidates.size(),
              [&](std::size_t k) { measured[k] = MeasureValues(ws, search.ids, candidates[k]); });
  std::size_t reference = 0;
  while (reference < measured.size() && !measured[reference].closes) ++reference;
  const bool closes = reference < measured.size();
  const Measured& start = closes ? measured[reference] : measured[0];

  // The constraints, then a guard on every aim a designer must not lose that neither the goal
  // nor a constraint names: no worse than the better of the design as given and the nominal
  // values (those of them that close the gear; else the first design found that does).
  search.constraints = problem.constraints;
  if (problem.guard && closes)
    for (std::string_view key : kGuardedAims) {
      const auto named = [&](std::string_view k) { return k == key; };
      if (std::any_of(search.goal.begin(), search.goal.end(),
                      [&](const GoalAim& g) { return named(g.key) && g.weight > 0; }) ||
          std::any_of(search.constraints.begin(), search.constraints.end(),
                      [&](const AimConstraint& c) { return named(c.key); }) ||
          !GearHasAim(start, key))
        continue;
      std::optional<double> f;
      for (std::size_t k = 0; k < 2; ++k)
        if (const std::optional<double> v = FigureOf(measured[k], key);
            measured[k].closes && v && (!f || std::fabs(*v) < std::fabs(*f)))
          f = v;
      if (!f) f = FigureOf(start, key);
      if (!f) continue;
      const double bound = *f + kGuardSlack * LimitWidth(start, key);
      // An aim best at 0 with limits either side of it (the centre valve's offset) is guarded
      // by its size, whichever its sign.
      const AimCheck* a = CheckOf(start, key);
      if (a != nullptr && a->low < 0) {
        const double size = std::fabs(*f) + kGuardSlack * LimitWidth(start, key);
        search.constraints.push_back({key, -size, size, true});
      } else {
        search.constraints.push_back({key, -INFINITY, bound, true});
      }
    }
  const auto violations = [&](const Measured& m) {
    double worst = 0;
    for (const AimConstraint& c : search.constraints) worst = std::max(worst, Violation(m, c));
    return worst;
  };
  std::size_t first = reference;
  if (closes)
    for (std::size_t k = 0; k < measured.size(); ++k) {
      if (!measured[k].closes) continue;
      const double vk = violations(measured[k]), vf = violations(measured[first]);
      if (vk < vf - 1e-9 ||
          (vk <= vf + 1e-9 && Goal(measured[k], search.goal) < Goal(measured[first], search.goal)))
        first = k;
    }
  result.start = candidates[closes ? first : 0];
  result.startFrom = from[closes ? first : 0];
  // The goal of the design as given, outside the bounds or not.
  const bool givenInside =
      std::equal(result.given.begin(), result.given.end(), candidates[0].begin());
  result.startGoal = givenInside ? Goal(measured[0], search.goal)
                                 : Goal(MeasureValues(ws, search.ids, result.given), search.goal);
  const double firstGoal = Goal(measured[closes ? first : 0], search.goal);

  std::vector<double> x(result.start.begin(), result.start.end());
  double best = firstGoal;
  if (!closes) {
    result.possible = false;
    const Measured asGiven = MeasureValues(ws, search.ids, result.given);
    bool allFinite = std::all_of(result.given.begin(), result.given.end(),
                                 [](float v) { return std::isfinite(v); });
    if (!allFinite)
      result.message =
          "the design has no value for a varied dimension, and no design tried within the "
          "bounds closes the gear at every row";
    else if (asGiven.closes)
      result.message =
          "the design as given closes the gear but lies outside the bounds, and no design tried "
          "within them closes it at every row";
    else
      result.message = "no design tried within the bounds (the given, the nominal and " +
                       std::to_string(limits.startSamples) +
                       " sampled) closes the gear at every row";
  } else {
    nlopt_opt opt = nlopt_create(NLOPT_LN_COBYLA, static_cast<unsigned>(n));
    if (opt == nullptr) throw std::runtime_error("the optimiser could not be created");
    nlopt_set_lower_bounds(opt, lower.data());
    nlopt_set_upper_bounds(opt, upper.data());
    nlopt_set_min_objective(opt, Objective, &search);
    std::vector<ConstraintData> data;
    data.reserve(search.constraints.size());
    for (std::size_t i = 0; i < search.constraints.size(); ++i) data.push_back({&search, i});
    for (ConstraintData& d : data) nlopt_add_inequality_constraint(opt, ConstraintValue, &d, 1e-6);
    nlopt_set_xtol_rel(opt, limits.relativeTolerance);
    nlopt_set_maxeval(opt, limits.maxEvaluations);
    nlopt_set_maxtime(opt, limits.maxSeconds);
    std::vector<double> step;
    for (std::size_t i = 0; i < n; ++i) step.push_back((upper[i] - lower[i]) / 8);
    nlopt_set_initial_step(opt, step.data());
    const nlopt_result status = nlopt_optimize(opt, x.data(), &best);
    nlopt_destroy(opt);
    result.message = status < 0
                         ? std::string("the optimiser failed: ") + nlopt_result_to_string(status)
                         : nlopt_result_to_string(status);
  }
  result.evaluations = search.evaluations;
  // Never hand back a design worse than the start, nor one that breaks a constraint the start
  // met.
  const Measured found = MeasureValues(ws, search.ids, std::vector<float>(x.begin(), x.end()));
  best = Goal(found, search.goal);
  const Measured& chosenStart = measured[closes ? first : 0];
  const double startViolation = violations(chosenStart), foundViolation = violations(found);
  const bool better = foundViolation < startViolation - 1e-9 ||
                      (foundViolation <= std::max(startViolation, 1e-6) && best <= firstGoal);
  const Measured& chosen = better ? found : chosenStart;
  if (better) {
    result.best.assign(x.begin(), x.end());
    result.bestGoal = best;
  } else {
    result.best = result.start;
    result.bestGoal = firstGoal;
  }
  for (const AimConstraint& c : search.constraints) {
    ConstraintOutcome o{c, FigureOf(start, c.key), FigureOf(chosen, c.key), ConstraintState::Slack};
    const double v = Violation(chosen, c);
    // Within a thousandth of its limits' width of the limit: the constraint holds the design.
    o.state = v > 1e-6    ? ConstraintState::Violated
              : v > -1e-3 ? ConstraintState::Binds
                          : ConstraintState::Slack;
    result.feasible = result.feasible && o.state != ConstraintState::Violated;
    result.constraints.push_back(o);
  }
  return result;
}

}  // namespace gearsim
