// The optimiser of the design aids: finds the values of chosen dimensions, each within its
// bounds, that minimise a goal over the reverse range. NLopt's BOBYQA (bounded, derivative-free)
// does the search; a design that makes the gear impossible scores a penalty.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/workspace.h"

namespace gearsim {

enum class DesignGoal { EqualCutoff, SteadyLead, Both };

struct GoalName {
  DesignGoal goal;
  std::string_view key;
};
inline constexpr GoalName kGoalNames[] = {{DesignGoal::EqualCutoff, "equal-cutoff"},
                                          {DesignGoal::SteadyLead, "steady-lead"},
                                          {DesignGoal::Both, "both"}};

// The score of a design that cannot close the gear at some position: far above any real goal
// value, and the same for every such design so that the search moves away. (A port that never
// opens is scored in the goal itself, graded by how far it stays shut.)
inline constexpr double kImpossiblePenalty = 1e6;

struct VariedDimension {
  int id;
  float min, max;
};

// Mean over the rows and cylinders of (front cut-off - rear cut-off)^2 (percent^2) for
// equal cut-off; mean over cylinders and ends of the variance of lead across the rows, in
// hundredths squared, for steady lead; their sum for both. kImpossiblePenalty when impossible.
// An end without a cut-off adds to every goal a whole stroke's difference, squared, and more
// the further its valve stays from opening the port.
double GoalValue(const Workspace& ws, DesignGoal goal, std::span<const float> offsets);

struct OptimiseLimits {
  int maxEvaluations = 400;
  double maxSeconds = 25;
  double relativeTolerance = 1e-7;  // on the dimension values
};

struct OptimiseResult {
  std::vector<float> start, best;  // per varied dimension
  double startGoal = 0, bestGoal = 0;
  int evaluations = 0;
  bool possible = true;  // false: no design met within the bounds closes the gear
  std::string message;   // NLopt's stop reason, or why nothing was possible
};

// Throws std::invalid_argument for a bound that cannot be searched (MIN not below MAX, not
// finite, or an unknown dimension). The start is the workspace's value, clamped into the bounds.
OptimiseResult Optimise(const Workspace& ws, std::span<const VariedDimension> vary, DesignGoal goal,
                        std::span<const float> offsets, const OptimiseLimits& limits = {});

}  // namespace gearsim
