// The gear at one driver angle and reverse position as a CAD drawing: the drawing tables read
// once more, this time in model coordinates instead of screen pixels. Rods, levers and links are
// lines between pivot centres, pins circles, the link slots arcs, fixed pivots marked by points
// and crosses, the cylinders and valves as outlines.
#pragma once

#include "model/cad_drawing.h"
#include "model/workspace.h"

namespace gearsim {

// The drawing of every gear the display shows, from a solved workspace. Pivot centres are the
// solved coordinates themselves; outlines, which the gears compute in screen points, are taken
// at a fine scale, to a thousandth of a unit.
CadDrawing GearCadDrawing(const Workspace& ws);

}  // namespace gearsim
