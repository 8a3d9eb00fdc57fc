// The stepping search both gears use to close a loop that has no closed-form solution (the die
// on its link slot, the eccentric rod end on its link crank). The searched coordinate advances by
// the step while the loop is still open; once it overshoots, it backs off by 0.8 of the step and
// the step shrinks to a fifth, until the step is no longer above the tolerance. The step lives
// in RunState::SearchStep because the ratio clamps stay silent while it is coarse.
//
// The search stops within its tolerance, so every closure it finds is off by a little (a rod
// up to 6e-4 long or short). The programs keep it so. The design aids, whose differences and
// optimiser need smooth figures, set RunState::PolishClosures: a pass that returns the loop's
// gap (positive while open) is then followed by secant steps on the same gap, started from the
// search's result and kept within a few tolerances of it, so the branch the search found is
// the branch polished.
#pragma once

#include <cmath>
#include <type_traits>

#include "model/guards.h"
#include "model/run_state.h"

namespace gearsim {

inline constexpr int kMaxSearchPasses = 1000;
inline constexpr int kMaxPolishSteps = 12;
// The gap at which a polished closure stops: below the float resolution of the pivots, so in
// practice the steps end when the gap no longer shrinks.
inline constexpr double kPolishedGap = 1e-7;
// How far from the search's result the polish may move the coordinate, in search tolerances:
// the search ends within about five of them from the crossing it was approaching.
inline constexpr float kPolishReach = 10;

// Secant steps on gap(x) from the search's x; leaves x at the smallest gap met and the pivots
// computed for it. Like the search's passes, gap reads the coordinate through x itself.
template <class Gap>
void PolishClosure(const RunState& rs, float& x, Gap&& gap) {
  const float searched = x;
  const float reach = kPolishReach * std::fmax(rs.SearchTolerance, 1e-6f);
  const auto at = [&](float v) {
    x = v;
    return static_cast<double>(gap(x));
  };
  float x0 = searched;
  double g0 = at(x0);
  float best = x0;
  double bestGap = std::fabs(g0);
  float x1 = x0 + rs.SearchTolerance;
  for (int i = 0; i < kMaxPolishSteps && bestGap > kPolishedGap; ++i) {
    const double g1 = at(x1);
    if (!std::isfinite(g1)) break;
    if (std::fabs(g1) < bestGap) {
      best = x1;
      bestGap = std::fabs(g1);
    }
    if (g1 == g0) break;
    const double next = x1 - g1 * (static_cast<double>(x1) - x0) / (g1 - g0);
    const auto nextF = static_cast<float>(next);
    if (!(std::fabs(nextF - searched) <= reach) || nextF == x1) break;
    x0 = x1;
    g0 = g1;
    x1 = nextF;
  }
  at(best);
}

// Runs the search on x. `pass(x)` computes the loop for the current x and returns true while the
// loop is still open (x must move on by +direction * step), or the loop's gap, positive while it
// is open (then the closure can be polished). Returns false when the search has not converged
// after kMaxSearchPasses passes: the error is raised, SearchStep is left at SearchTolerance - 1
// and the caller must end its solve at once.
template <class Pass>
bool StepSearch(RunState& rs, float& x, float firstStep, float direction, Pass&& pass) {
  constexpr bool kGives = !std::is_same_v<decltype(pass(x)), bool>;
  rs.SearchStep = firstStep;
  int n = 0;
  for (;;) {
    bool open;
    if constexpr (kGives)
      open = pass(x) > 0;
    else
      open = pass(x);
    if (open) x = x + direction * rs.SearchStep;
    ++n;
    if (n > kMaxSearchPasses) {
      RaiseError(rs);
      rs.SearchStep = rs.SearchTolerance - 1;
      return false;
    }
    if (open) continue;
    x = x - direction * 0.8f * rs.SearchStep;
    rs.SearchStep = 0.2f * rs.SearchStep;
    if (!(rs.SearchStep > rs.SearchTolerance)) {
      if constexpr (kGives)
        if (rs.PolishClosures) PolishClosure(rs, x, pass);
      return true;
    }
  }
}

}  // namespace gearsim
