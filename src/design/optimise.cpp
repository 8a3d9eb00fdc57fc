// The design optimiser on NLopt's BOBYQA.
#include "design/optimise.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "design/design_aims.h"
#include "design/sensitivity.h"
#include "diagrams/exact_events.h"

namespace gearsim {

namespace {

constexpr double kLeadScale = 100;  // lead in hundredths, so both goals weigh alike
// A cylinder end whose steam port never opens at a row has no cut-off to compare: it scores as a
// difference of the whole stroke (100 percent, squared), more than any real difference, plus
// how far the valve falls short of opening the port, so that a search started where the ports
// stay shut is led towards designs that open them instead of meeting a flat penalty.
constexpr double kMissedCutoff = 100.0 * 100.0;
constexpr double kShortfallScale = 1e5;  // per unit length the valve falls short

double MissedCutoff(const ExactEndEvents& e) {
  if (e.cutoff) return 0;
  const double shortfall = std::isfinite(e.fullTravelOpening) ? -e.fullTravelOpening : 0;
  return kMissedCutoff + kShortfallScale * std::max(0.0, shortfall);
}

struct Problem {
  const Workspace* ws;
  std::vector<int> ids;
  DesignGoal goal;
  std::span<const float> offsets;
  int evaluations = 0;
};

double Evaluate(unsigned n, const double* x, double* gradient, void* data) {
  (void)gradient;  // BOBYQA asks for none
  auto* p = static_cast<Problem*>(data);
  ++p->evaluations;
  std::vector<float> values(x, x + n);
  const auto ws = std::make_unique<Workspace>(WithDimensions(*p->ws, p->ids, values));
  return GoalValue(*ws, p->goal, p->offsets);
}

}  // namespace

double GoalValue(const Workspace& ws, DesignGoal goal, std::span<const float> offsets) {
  const std::vector<ExactEventRow> rows = ComputeExactEventTable(DesignCopy(ws), offsets);
  double cut = 0, missed = 0, lead = 0;
  int cutN = 0, leadN = 0;
  for (const ExactEventRow& r : rows) {
    if (r.error) return kImpossiblePenalty;
    for (const ExactCylinderEvents& c : r.cyl) {
      ++cutN;
      if (!c.front.cutoff || !c.rear.cutoff) {
        missed += MissedCutoff(c.front) + MissedCutoff(c.rear);
        continue;
      }
      const double d = c.front.cutoff->percent - c.rear.cutoff->percent;
      cut += d * d;
    }
  }
  for (std::size_t c = 0; c < 3 && !rows.empty(); ++c)
    for (int end = 0; end < 2; ++end) {
      double sum = 0, sq = 0;
      for (const ExactEventRow& r : rows) {
        const double v = kLeadScale * (end == 0 ? r.cyl[c].front.lead : r.cyl[c].rear.lead);
        sum += v;
        sq += v * v;
      }
      const double n = static_cast<double>(rows.size());
      lead += std::max(0.0, sq / n - (sum / n) * (sum / n));
      ++leadN;
    }
  const double equal = cutN ? cut / cutN : 0, steady = leadN ? lead / leadN : 0;
  const double shut = cutN ? missed / cutN : 0;  // in every goal: a port that never opens
  const double value = shut + (goal == DesignGoal::EqualCutoff  ? equal
                               : goal == DesignGoal::SteadyLead ? steady
                                                                : equal + steady);
  return std::isfinite(value) ? value : kImpossiblePenalty;
}

OptimiseResult Optimise(const Workspace& ws, std::span<const VariedDimension> vary, DesignGoal goal,
                        std::span<const float> offsets, const OptimiseLimits& limits) {
  if (vary.empty()) throw std::invalid_argument("no dimension to vary");
  Problem problem{&ws, {}, goal, offsets};
  std::vector<double> lower, upper, x;
  OptimiseResult result;
  for (const VariedDimension& v : vary) {
    if (LookUpDimension(*ws.gear, v.id) == nullptr)
      throw std::invalid_argument("gear has no dimension " + std::to_string(v.id));
    if (!std::isfinite(v.min) || !std::isfinite(v.max) || !(v.min < v.max))
      throw std::invalid_argument("dimension " + std::to_string(v.id) +
                                  ": the bounds need MIN below MAX");
    problem.ids.push_back(v.id);
    lower.push_back(v.min);
    upper.push_back(v.max);
    const float start = std::clamp(GetDimension(ws, v.id), v.min, v.max);
    x.push_back(start);
    result.start.push_back(start);
  }
  const auto startWs = std::make_unique<Workspace>(WithDimensions(ws, problem.ids, result.start));
  result.startGoal = GoalValue(*startWs, goal, offsets);

  const auto n = static_cast<unsigned>(x.size());
  // BOBYQA needs at least two variables' worth of interpolation points; with one, COBYLA.
  nlopt_opt opt = nlopt_create(n >= 2 ? NLOPT_LN_BOBYQA : NLOPT_LN_COBYLA, n);
  if (opt == nullptr) throw std::runtime_error("the optimiser could not be created");
  nlopt_set_lower_bounds(opt, lower.data());
  nlopt_set_upper_bounds(opt, upper.data());
  nlopt_set_min_objective(opt, Evaluate, &problem);
  nlopt_set_xtol_rel(opt, limits.relativeTolerance);
  nlopt_set_maxeval(opt, limits.maxEvaluations);
  nlopt_set_maxtime(opt, limits.maxSeconds);
  std::vector<double> step;
  for (std::size_t i = 0; i < x.size(); ++i) step.push_back((upper[i] - lower[i]) / 4);
  nlopt_set_initial_step(opt, step.data());
  double best = result.startGoal;
  const nlopt_result status = nlopt_optimize(opt, x.data(), &best);
  nlopt_destroy(opt);
  result.evaluations = problem.evaluations;
  if (status < 0) {
    result.message = std::string("the optimiser failed: ") + nlopt_result_to_string(status);
    x.assign(result.start.begin(), result.start.end());
    best = result.startGoal;
  } else {
    result.message = nlopt_result_to_string(status);
  }
  // Never hand back a design worse than the one we started from.
  if (!(best <= result.startGoal)) {
    x.assign(result.start.begin(), result.start.end());
    best = result.startGoal;
  }
  result.best.assign(x.begin(), x.end());
  result.bestGoal = best;
  if (best >= kImpossiblePenalty) {
    result.possible = false;
    result.message = "no design within the bounds closes the gear at every position";
  }
  return result;
}

}  // namespace gearsim
