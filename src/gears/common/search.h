// The stepping search both gears use to close a loop that has no closed-form solution (the die
// on its link slot, the eccentric rod end on its link crank). The searched coordinate advances by
// the step while the loop is still open; once it overshoots, it backs off by 0.8 of the step and
// the step shrinks to a fifth, until the step is no longer above the tolerance. The step lives
// in RunState::SearchStep because the ratio clamps stay silent while it is coarse.
#pragma once

#include "model/guards.h"
#include "model/run_state.h"

namespace gearsim {

inline constexpr int kMaxSearchPasses = 1000;

// Runs the search on x. `pass(x)` computes the loop for the current x and returns true while the
// loop is still open (x must move on by +direction * step). Returns false when the search has not
// converged after kMaxSearchPasses passes: the error is raised, SearchStep is left at
// SearchTolerance - 1 and the caller must end its solve at once.
template <class Pass>
bool StepSearch(RunState& rs, float& x, float firstStep, float direction, Pass&& pass) {
  rs.SearchStep = firstStep;
  int n = 0;
  for (;;) {
    const bool open = pass(x);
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
    if (!(rs.SearchStep > rs.SearchTolerance)) return true;
  }
}

}  // namespace gearsim
