// The dimension graphic, drawn last in the main frame while one runs: the hourglass, the blinking
// line of the chosen dimension from the gear's table, its label in large type and, where the
// table says so, a view zoomed onto the part. After its frames (or on the frame after a mouse
// press) it restores the user's view and asks the window to reopen the dialog it came from.
#pragma once

#include "model/canvas.h"
#include "model/workspace.h"

namespace gearsim {

// One frame of the running graphic, drawn as the frame that AdvanceDimensionGraphic then
// records; nothing while ws.graphic.DimGraphicId is 0.
void DrawDimensionGraphic(const Workspace& ws, Canvas& canvas);

// The tick's step after the frame that drew the graphic: counts the frame and the blink, keeps
// the user's view on the first frame, sets the view the entry zooms to, and restores the user's
// view after the last frame. Sets graphic.request for the window: Close on every running frame,
// Reopen on the last one. graphic and view are the workspace's own.
void AdvanceDimensionGraphic(DimensionGraphicState& graphic, ViewState& view, const Workspace& ws);

// The gear's table entry of a graphic id; nullptr for an id the table does not list, whose
// graphic shows the hourglass only.
const DimensionGraphicEntry* FindDimensionGraphic(const GearModel& gear, int id);

// The view an entry sets on the current one, with the user's graphic zoom. The table's view
// frames the part at the start zoom 7.5 (a scale-only entry with the offsets of `before`, the
// user's view when the graphic began); another zoom scales that picture about the drawing's
// zoom centre (kZoomCentreX, kZoomCentreY), so that a larger figure shows more of the gear around
// the part instead of moving the part off the window. A view that would not be finite (a zero or
// non-finite zoom) keeps the current one.
ViewTransform DimensionGraphicView(const GraphicView& entry, const ViewTransform& current,
                                   const ViewTransform& before, float graphicZoom);

}  // namespace gearsim
