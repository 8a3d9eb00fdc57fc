// The one interpreter of the gears' drawing tables, and the shaped pieces (link arc,
// counterweight) it draws for the table's steps that are not plain lines and circles.
#pragma once

#include <span>

#include "model/canvas.h"
#include "model/drawing_table.h"
#include "model/workspace.h"

namespace gearsim {

// Draws the steps in order, each with its own pen colour and style; the pen width is the
// canvas's. Steps naming a pivot or outline point outside the tables are skipped.
void DrawGearSteps(const Workspace& ws, Canvas& canvas, std::span<const DrawStep> steps);

// The tick's step before a frame: the pivots that the shown gears' tables mark with RevArmPivot
// take the reverse arm's position as their horizontal model coordinate, so that the marker and
// everything drawn from the pivot follow the arm, also while the gear stands.
void PlaceRevArmPivots(std::span<const GearDrawing> gears, const DisplayState& display,
                       const RunState& run, PivotTable& pivots);

// Whether the display shows the gear drawing behind `flag`.
bool GearShown(const DisplayState& display, GearShownFlag flag);

// The model points where a link's slot starts and ends: 0.26 rad of the link's circle of radius
// r on either side of the link pivot (hp, vp), turned by the link angle (radians).
struct LinkSlotEnds {
  ModelPoint start, end;
};
LinkSlotEnds LinkSlot(double hp, double vp, double linkAngle, double r);

// The screen points of a link arc: its box and its start and end rays.
struct LinkArcPoints {
  ScreenPoint boxA, boxB, start, end;
};
// Link with centre of curvature (hc, vc) and link pivot (hp, vp), link angle in radians and
// link radius r: the arc spans 0.26 rad of the link's circle on either side of the pivot.
LinkArcPoints LinkArcGeometry(const ViewTransform& view, double hc, double vc, double hp, double vp,
                              double linkAngle, double r);

// The driving wheel's counterweight: a 140° arc of a circle of 0.35 wheel diameters round an
// axle `raise` above the model origin, turned with the driver angle and back by `turnBack`
// degrees.
struct CounterweightPoints {
  ScreenPoint boxA, boxB, start, end;
};
CounterweightPoints CounterweightGeometry(const ViewTransform& view, double driverAngleDeg,
                                          double wheelDia, double raise, double turnBackDeg);

}  // namespace gearsim
