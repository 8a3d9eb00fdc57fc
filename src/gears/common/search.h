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
// the branch polished. When the searches are also warm (RunState::WarmSearches), a polished
// closure is first sought by secant steps from where the same loop closed in the solve before,
// and kept when it closes inside the coarse step the defined search would stop in; otherwise the
// defined search runs as ever.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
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

inline constexpr int kMaxWarmSteps = 16;
// A warm closure is kept only when its gap is well inside what the defined search leaves.
inline constexpr double kWarmClosedGap = 1e-6;

// The step the defined search ends on: firstStep shrunk by fifths until it is no longer above
// the tolerance; NaN when that takes more shrinks than a float has (a tolerance of zero or less).
inline float FinalSearchStep(float firstStep, float tolerance) {
  float step = firstStep;
  for (int i = 0; i < 64; ++i) {
    step = 0.2f * step;
    if (!(step > tolerance)) return step;
  }
  return NAN;
}

// Secant steps on the gap from x, the loop's closure in the solve before. True, with x at the
// closure and the pivots computed for it, when the steps close the loop to kWarmClosedGap inside
// the coarse step of the defined search from `start` that ends the stepping (the loop open at
// its near end, closed at its far end: the branch the defined search finds), and no pass raised
// the error. False, with the error flag as it was, otherwise. A pass computes the loop from the
// coordinate alone, so the order of the passes does not change what they give: the coarse step
// is checked first where the closure before lies, which the new closure nearly always shares,
// and the steps' last pass, at the closure, then leaves its pivots in place.
template <class Pass>
bool WarmClosure(RunState& rs, float& x, float start, float firstStep, float direction,
                 Pass& pass) {
  const bool error = rs.ErrorFlag;
  const float finalStep = FinalSearchStep(firstStep, rs.SearchTolerance);
  const auto at = [&](float v) {
    x = v;
    return static_cast<double>(pass(x));
  };
  const auto fail = [&] {
    rs.ErrorFlag = error;
    return false;
  };
  if (!std::isfinite(x) || !std::isfinite(finalStep)) return fail();
  // The coarse step a coordinate lies in, counted from the start; and whether the defined
  // search ends in it, checked at the search's first step, where it takes those passes.
  const auto stepOf = [&](float v) {
    return std::floor((static_cast<double>(v) - start) * direction / firstStep);
  };
  const auto searched = [](double cells) { return cells >= 0 && cells < kMaxSearchPasses; };
  const auto endsIn = [&](double cells) {
    const auto nearEnd = static_cast<float>(start + direction * firstStep * cells);
    rs.SearchStep = firstStep;
    const bool branch = at(nearEnd) > 0 && !(at(nearEnd + direction * firstStep) > 0);
    rs.SearchStep = finalStep;
    return branch;
  };
  const double before = stepOf(x);
  const bool checkedBefore = searched(before);
  bool branchBefore = false, raisedBefore = false;
  if (checkedBefore) {
    const float from = x;
    branchBefore = endsIn(before);
    raisedBefore = rs.ErrorFlag;
    rs.ErrorFlag = error;
    x = from;
  }
  // The passes run at the search's last step, as its polish does.
  rs.SearchStep = finalStep;
  float x0 = x;
  double g0 = at(x0);
  float best = x0;
  double bestGap = std::fabs(g0);
  float x1 = x0 + direction * 10 * std::fmax(rs.SearchTolerance, 1e-6f);
  for (int i = 0; i < kMaxWarmSteps && bestGap > kPolishedGap; ++i) {
    const double g1 = at(x1);
    if (!std::isfinite(g1)) return fail();
    if (std::fabs(g1) < bestGap) {
      best = x1;
      bestGap = std::fabs(g1);
    }
    if (g1 == g0) break;
    const auto next = static_cast<float>(x1 - g1 * (static_cast<double>(x1) - x0) / (g1 - g0));
    if (!std::isfinite(next) || next == x1) break;
    x0 = x1;
    g0 = g1;
    x1 = next;
  }
  if (!(bestGap <= kWarmClosedGap)) return fail();
  const double cells = stepOf(best);
  if (!searched(cells)) return fail();
  bool branch;
  if (checkedBefore && cells == before) {
    branch = branchBefore;
    if (raisedBefore) rs.ErrorFlag = true;
  } else {
    branch = endsIn(cells);
  }
  if (!branch) return fail();
  if (std::bit_cast<std::uint32_t>(x) != std::bit_cast<std::uint32_t>(best)) at(best);
  if (rs.ErrorFlag != error) return fail();
  return true;
}

// Closes a loop by the stepping search from `start`; in a polished solve with warm searches,
// first by WarmClosure from the coordinate's value on entry (the closure of the solve before).
template <class Pass>
bool ClosingSearch(RunState& rs, float& x, float start, float firstStep, float direction,
                   Pass&& pass) {
  if constexpr (!std::is_same_v<decltype(pass(x)), bool>)
    if (rs.PolishClosures && rs.WarmSearches &&
        WarmClosure(rs, x, start, firstStep, direction, pass))
      return true;
  x = start;
  return StepSearch(rs, x, firstStep, direction, pass);
}

}  // namespace gearsim
