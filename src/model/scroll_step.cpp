// Step rule of the jog scroll bars.
#include "model/scroll_step.h"

#include <cstdlib>

namespace gearsim {

double ScrollStep(ScrollStepState& state, int position, const ScrollStepRule& rule) {
  const int p = position;
  const double scaled = p / rule.divisor;
  double d = 0;
  // Later rules replace earlier ones; the two click rules win over the drag rules.
  if (p > 0 && p > state.p2) d = scaled;
  if (p < 0 && p > state.p2) d = -scaled;
  if (p < 0 && p < state.p2) d = scaled;
  if (p > 0 && p < state.p2) d = -scaled;
  // Positions are bar positions (a few thousand at most), so the difference cannot overflow.
  const long long jump = std::llabs(static_cast<long long>(p) - state.p1);
  if (jump == 1) d = scaled;
  if (jump == rule.largeChange) d = scaled;
  state.p2 = state.p1;
  state.p1 = p;
  return d;
}

}  // namespace gearsim
