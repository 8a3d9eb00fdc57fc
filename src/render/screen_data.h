// The screen data beside the gear: run values, the per-cylinder panel and the cut-off rows.
#pragma once

#include "model/canvas.h"
#include "model/workspace.h"

namespace gearsim {

// Screen position of a design position of the main window, scaled by the font setting.
ScreenPoint FontScaled(const DisplayState& display, int x, int y);

// Bar labels, run values, and for each cylinder the piston position, valve travel, port
// openings and link angle.
void DrawScreenData(const Workspace& ws, Canvas& canvas);

// The tick's step of the cut-off readings before the frame that shows them: finds the cut-off
// of every cylinder end that closed its admission since the previous frame, counts down the
// frames a reading is held, marks the readings this frame shows (none at a stop or a step of
// 23 degrees and more) and remembers this frame's openings and piston positions.
void AdvanceCutOffs(DisplayState& display, const ValveEvents& valves, float stepAngle);

// The cut-off labels and the readings the last AdvanceCutOffs marked.
void DrawCutOffs(const Workspace& ws, Canvas& canvas);

}  // namespace gearsim
