// What the valve-event diagrams keep between drawings: how many reverse-arm positions are in
// use, the vertical scale of the sine and oval diagrams, the port diagram's graph choice and the
// flags that pass between the positions dialog and the diagram windows.
#pragma once

namespace gearsim {

struct DiagramState {
  // Leading non-zero entries of RevArmSet found by the last drawing of the positions dialog.
  int PositionCount = 1;
  // 375 pixels per VerticalScale units of valve travel; never below 0.1.
  float VerticalScale = 1.5f;
  // Set when the positions dialog closes; a diagram window redraws on the next mouse move.
  bool PositionsDialogClosed = false;
  // The port diagram's graph: 'F' forward, 'R' reverse, 'B' both.
  char GraphDirection = 'F';
  // False only during the second pass of a both-graphs port drawing.
  bool AnnotateCycle = true;
  // The position whose curve was drawn last; kept only for the data file.
  float DiagramRevArmPos = 0;
  friend bool operator==(const DiagramState&, const DiagramState&) = default;
};

}  // namespace gearsim
