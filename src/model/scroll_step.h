// The step rule shared by every "jog" scroll bar (pan and zoom, dynamic variables, reference
// point jog): the bar never holds a position; each change becomes one step and the bar is set
// back to 0 by its owner. The bars differ only in the divisor of the step and in their
// LargeChange, so one function with those two parameters serves all of them.
#pragma once

namespace gearsim {

// The last position a bar's change handler saw (p1) and the one before it (p2).
struct ScrollStepState {
  int p1 = 0;
  int p2 = 0;
  friend bool operator==(const ScrollStepState&, const ScrollStepState&) = default;
};

struct ScrollStepRule {
  double divisor;   // a position P moves by P / divisor
  int largeChange;  // a track click changes the position by this much
};

inline constexpr ScrollStepRule kPanZoomStep{10, 10};

// The step for a bar that has just reached position `position`, updating the bar's history.
// A drag moves by |P| / divisor with the sign of the thumb's movement since the last non-zero
// position; an arrow click (one SmallChange of 1) or a track click (one LargeChange) from rest
// moves by P / divisor in the bar's own direction. The re-entry with P = 0 after the owner
// resets the bar gives 0 and leaves p1 = 0, p2 = the last non-zero position.
double ScrollStep(ScrollStepState& state, int position, const ScrollStepRule& rule);

}  // namespace gearsim
