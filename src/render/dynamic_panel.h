// The dynamic-variables panel (the four slots' labels and values, or a red request to select
// dimensions first) and the undo line, as the main window and the four diagram windows draw
// them at their own places.
#pragma once

#include "model/canvas.h"
#include "model/dynamic_variables.h"

namespace gearsim {

enum class DynamicPanelPlace { MainWindow, Diagram };

// The undo line, while UndoLineOn.
void DrawUndoLine(Canvas& canvas, const DynamicVariableState& dv, DynamicPanelPlace place,
                  float fontScaleX, float fontScaleY);
// The slots' labels and values, while DynamicVariablesOn.
void DrawDynamicSlots(Canvas& canvas, const DynamicVariableState& dv, DynamicPanelPlace place,
                      float fontScaleX, float fontScaleY);
// Both, as a diagram draws them at the end of its drawing: there on solid white, so that the
// diagram's grid does not run through the digits.
void DrawDynamicPanel(Canvas& canvas, const DynamicVariableState& dv, DynamicPanelPlace place,
                      float fontScaleX, float fontScaleY);

}  // namespace gearsim
