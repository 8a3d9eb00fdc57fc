// The measuring tools drawn into the main frame: the lines and circles overlay over the gears,
// the pivot data list with the marked pivots' labels, the pick prompts of the lines window, and
// the two reference points with their readings.
#pragma once

#include "model/canvas.h"
#include "model/workspace.h"

namespace gearsim {

// A circle whose box would reach further than this many pixels from the origin is not drawn: it
// could not be told from a straight line on the frame, and tracing it would stall the frame.
inline constexpr double kOverlayCircleLimit = 1 << 20;

// Entries 1 to 20, later over earlier, each in its colour; leaves the pen in entry 20's colour.
// An entry whose kind or reference is no code of the tables, whose anchor is no pivot of the
// table, or whose coordinates are not finite draws nothing.
void DrawLinesOverlay(const Workspace& ws, Canvas& canvas);

// The list of the six pivot slots, while pivot data mode is on.
void DrawPivotDataList(const Workspace& ws, Canvas& canvas);

// The three red lines that ask for a pivot pick, while the lines window waits for one; placed by
// the font setting.
void DrawPickPrompts(const LinesWindowState& lines, const DisplayState& display, Canvas& canvas);

// Crosses, labels and readings of the two reference points, while they are on; drawn with the
// pen and font in effect.
void DrawRefPoints(const Workspace& ws, Canvas& canvas);

}  // namespace gearsim
