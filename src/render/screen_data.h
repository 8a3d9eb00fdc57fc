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

// Finds the cut-off of every cylinder end that closed its admission since the previous frame,
// draws the readings still held and remembers this frame's openings and piston positions.
void DrawCutOffs(Workspace& ws, Canvas& canvas);

}  // namespace gearsim
