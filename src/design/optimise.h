// The optimiser of the design aids: finds the values of chosen dimensions, each within its
// bounds, that best meet a goal of weighted aims under constraints on aims. The aims are the
// design report's own (one table, design_aims.h). NLopt's COBYLA does the search, with each
// constraint an inequality; a design that cannot close the gear scores a penalty. A start that
// cannot close is first replaced by one that does: the nominal values, then points sampled
// evenly within the bounds.
#pragma once

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_aims.h"
#include "model/workspace.h"

namespace gearsim {

// The score of a design that cannot close the gear at some row: far above any real goal value,
// and the same for every such design so that the search moves away.
inline constexpr double kImpossiblePenalty = 1e6;
// The score of a goal aim the design leaves unmeasured (a port that never opens), per weight.
inline constexpr double kUnmeasuredPenalty = 1e4;

// Whether the gear closed at every row its aims were measured on: mid gear, the working
// cut-offs it reaches and full gear (always solved) in both directions.
bool AimsClose(const DesignAims& d);

struct VariedDimension {
  int id;
  float min, max;
};

// A dimension given without bounds may move this share of its value either way, at least
// kDefaultMinReach; about the design's value, or the dimension's nominal value when the design
// has none that is finite.
inline constexpr float kDefaultReach = 0.1f;
inline constexpr float kDefaultMinReach = 0.05f;
VariedDimension DefaultBounds(const Workspace& ws, int id);

struct GoalAim {
  std::string_view key;  // an aim of kAimRules
  double weight = 1;
};

// The goal when none is chosen: equal cut-off front and rear. The aims it leaves out that a
// designer must not lose are guarded (kGuardedAims).
inline constexpr std::string_view kDefaultGoalAims[] = {"equal-cutoff"};
// Aims that, unless the goal or a constraint names them, may get no worse than in the better of
// the design as given and the gear's nominal values: the optimiser never buys its goal with
// them. (Those the gear does not measure are left out.)
inline constexpr std::string_view kGuardedAims[] = {"equal-lead-mid", "equal-lead", "exhaust-beats",
                                                    "centre-offset", "lever-error"};
// A guard allows this share of the aim's limit for the searches' noise.
inline constexpr double kGuardSlack = 0.01;

// The aim's figure kept within [low, high] (either may be infinite).
struct AimConstraint {
  std::string_view key;
  double low = -INFINITY, high = INFINITY;
  bool guard = false;  // added by the optimiser to keep an aim as good as at the start
};

struct OptimiseProblem {
  std::vector<VariedDimension> vary;
  std::vector<GoalAim> goal;  // empty: kDefaultGoalAims, weight 1
  std::vector<AimConstraint> constraints;
  bool guard = true;  // add the guards of kGuardedAims
};

struct OptimiseLimits {
  int maxEvaluations = 300;
  double maxSeconds = 60;
  double relativeTolerance = 1e-6;  // on the dimension values
  int startSamples = 32;            // points tried for a start that closes the gear
};

enum class ConstraintState { Slack, Binds, Violated };
struct ConstraintOutcome {
  AimConstraint constraint;
  std::optional<double> before, after;  // the aim's figure at the start and at the best design
  ConstraintState state = ConstraintState::Slack;
};

struct OptimiseResult {
  // Per varied dimension: as the design gave it (maybe outside the bounds, maybe not finite),
  // where the search started, the best design.
  std::vector<float> given, start, best;
  double startGoal = 0;  // the goal of the design as given (inside the bounds or not)
  double bestGoal = 0;
  int evaluations = 0;
  bool possible = true;   // false: no design tried within the bounds closes the gear
  std::string startFrom;  // "the design as given", "the nominal values", "a sampled point"
  std::string message;    // NLopt's stop reason, or why nothing was possible
  std::vector<GoalAim> goal;
  std::vector<ConstraintOutcome> constraints;
  bool feasible = true;  // every constraint met at the best design
};

// Throws std::invalid_argument for a problem that cannot be searched: no dimension, a bound that
// is not finite or MIN not below MAX, an unknown dimension, an unknown aim, a weight that is
// negative or not finite, all weights 0, a constraint with low above high.
OptimiseResult Optimise(const Workspace& ws, const OptimiseProblem& problem,
                        const OptimiseLimits& limits = {});

}  // namespace gearsim
