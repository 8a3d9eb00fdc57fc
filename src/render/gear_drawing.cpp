// Interpreter of the drawing tables: every gear of both programs is drawn by this one loop.
#include "render/gear_drawing.h"

#include <cmath>

#include "model/guards.h"

namespace gearsim {

namespace {

// Angles arrive in degrees for the driver and the counterweight, but in radians for the links;
// only the degree values pass through this factor.
constexpr double kDegToRad = kPi / 180.0;
// Half the angle (radians) of link slot drawn on each side of the link pivot.
constexpr double kHalfLinkArc = 0.13;

// A dimId of 0 makes the factor the length itself; otherwise the factor scales the dimension's
// current value, so 0.5 of a dimension of 6 gives 3. The counterweight's turn-back goes through
// here too, and its result is then degrees, not a length.
double Length(const Workspace& ws, DimLength d) {
  if (d.dimId == 0) return d.factor;
  return static_cast<double>(d.factor) * GetDimension(ws, d.dimId);
}

double LinkAngle(const Workspace& ws, LinkAngleOf which) {
  switch (which) {
    case LinkAngleOf::Right: return ws.out.RightLinkAngle;
    case LinkAngleOf::Cent: return ws.out.CentLinkAngle;
    case LinkAngleOf::Left: return ws.out.LeftLinkAngle;
    case LinkAngleOf::None: break;
  }
  // None, or a value outside the enum, ends here, so such a link is drawn unturned.
  return 0;
}

ScreenPoint PivotScreen(const PivotTable& pivots, int i) { return {pivots.X[i], pivots.Y[i]}; }

// The points of a run, or nullopt-like false when an index is out of range.
template <std::size_t N>
bool OutlinePoint(const std::array<ScreenPoint, N>& pts, int i, ScreenPoint& out) {
  // The range is tested on the signed index, because the cast below would turn -1 into a huge
  // position. On false, out is left as it was, so callers must not read it.
  if (i < 0 || i >= static_cast<int>(N)) return false;
  out = pts[static_cast<std::size_t>(i)];
  return true;
}

void Line(Canvas& c, ScreenPoint a, ScreenPoint b) {
  c.MoveTo(a.x, a.y);
  c.LineTo(b.x, b.y);
}

// Crosses are drawn about (x, y) with the end pixel of each stroke left out, which makes them
// symmetric: the strokes run from +n to -(n+1).
void Cross(Canvas& c, ScreenPoint p, int n) {
  // With n = 5 the first stroke runs from +5 to -6 and shows the pixels +5 to -5, eleven in all;
  // with n = 1 it shows three.
  c.MoveTo(p.x + n, p.y + n);
  c.LineTo(p.x - n - 1, p.y - n - 1);
  c.MoveTo(p.x + n, p.y - n);
  c.LineTo(p.x - n - 1, p.y + n + 1);
}

template <std::size_t N>
void OutlineRun(Canvas& c, const std::array<ScreenPoint, N>& pts, const DrawStep& s, int dy) {
  bool first = true;
  for (int k = 0; k < s.count; ++k) {
    ScreenPoint p;
    if (!OutlinePoint(pts, s.idx[k], p)) {
      first = true;  // a bad index breaks the run rather than bridging it
      continue;
    }
    // The first valid point after the start or after a gap only moves the pen, so a lone valid
    // point between two bad ones draws no line. Screen y grows downwards, hence a positive dy
    // lifts the run.
    if (first)
      c.MoveTo(p.x, p.y - dy);
    else
      c.LineTo(p.x, p.y - dy);
    first = false;
  }
}

// Works from the model coordinates H and V rather than the pixels X and Y, so rounding happens
// once, in the mapping. It does not check the indexes: callers must have passed both through
// Holds.
LinkArcPoints StepLinkArc(const Workspace& ws, int centre, int linkPivot, const DrawStep& s) {
  const PivotTable& p = ws.pivots;
  return LinkArcGeometry(ScreenView(ws), p.H[centre], p.V[centre], p.H[linkPivot], p.V[linkPivot],
                         LinkAngle(ws, s.link), Length(ws, s.radius));
}

// What idx means depends on the primitive: pivots for line runs, circles and crosses, outline
// points for the fixed and moving runs, and one of each for the two mixed lines. The primitives
// that join two points need a count of exactly 2 and otherwise draw nothing.
void DrawStepOnce(const Workspace& ws, Canvas& c, const DrawStep& s) {
  const PivotTable& pv = ws.pivots;
  const int n = s.count;
  auto idx = [&](int k) { return static_cast<int>(s.idx[k]); };
  switch (s.prim) {
    case DrawPrim::LineRun: {
      bool first = true;
      for (int k = 0; k < n; ++k) {
        // An unknown pivot splits the line: with the third of five bad, the strokes 1-2 and 4-5
        // are drawn, but nothing from 2 to 4.
        if (!ws.pivots.Holds(idx(k))) {
          first = true;
          continue;
        }
        const ScreenPoint p = PivotScreen(ws.pivots, idx(k));
        if (first)
          c.MoveTo(p.x, p.y);
        else
          c.LineTo(p.x, p.y);
        first = false;
      }
      break;
    }
    case DrawPrim::Circles: {
      const double r = Length(ws, s.radius);
      for (int k = 0; k < n; ++k) {
        const int i = idx(k);
        if (!ws.pivots.Holds(i)) continue;
        // Each corner of the box is rounded on its own, as the model point maps.
        const ScreenPoint a = MapToScreen(ScreenView(ws), pv.H[i] - r, pv.V[i] - r);
        const ScreenPoint b = MapToScreen(ScreenView(ws), pv.H[i] + r, pv.V[i] + r);
        c.Ellipse(a.x, a.y, b.x, b.y);
      }
      break;
    }
    case DrawPrim::LargeCrosses:
    case DrawPrim::SmallCrosses:
      for (int k = 0; k < n; ++k)
        if (ws.pivots.Holds(idx(k)))
          Cross(c, PivotScreen(ws.pivots, idx(k)), s.prim == DrawPrim::LargeCrosses ? 5 : 1);
      break;
    case DrawPrim::FixedRun:
    case DrawPrim::MovingRun: {
      // The raise is turned into pixels once for the whole run, so that every point shifts by the
      // same amount and rounding cannot bend the outline. A raise of 2 at a scale of 10 lifts it
      // by 20 pixels.
      const int dy = s.raise.dimId == 0 && s.raise.factor == 0
                         ? 0
                         : RoundToScreen(Length(ws, s.raise) * ws.view.current.ViewScale);
      if (s.prim == DrawPrim::FixedRun)
        OutlineRun(c, ws.outline.fixed, s, dy);
      else
        OutlineRun(c, ws.outline.moving, s, dy);
      break;
    }
    case DrawPrim::PivotToMoving: {
      ScreenPoint m;
      // The order of the tests matters: m is filled by the last one and holds a point only when
      // the whole condition is true.
      if (n == 2 && ws.pivots.Holds(idx(0)) && OutlinePoint(ws.outline.moving, idx(1), m))
        Line(c, PivotScreen(ws.pivots, idx(0)), m);
      break;
    }
    case DrawPrim::MovingToPivot: {
      ScreenPoint m;
      if (n == 2 && OutlinePoint(ws.outline.moving, idx(0), m) && ws.pivots.Holds(idx(1)))
        Line(c, m, PivotScreen(ws.pivots, idx(1)));
      break;
    }
    case DrawPrim::ReverseRod:
      if (n == 2 && ws.pivots.Holds(idx(0)) && ws.pivots.Holds(idx(1))) {
        const ScreenPoint end = PivotScreen(ws.pivots, idx(0));
        // The rod is drawn level: it takes its far x from the second pivot but keeps the first
        // one's y. From (100, 50) with a second pivot at (300, 80) it ends at (300, 50).
        Line(c, end, {pv.X[idx(1)], end.y});
      }
      break;
    case DrawPrim::LinkArc:
      if (n == 2 && ws.pivots.Holds(idx(0)) && ws.pivots.Holds(idx(1))) {
        const LinkArcPoints a = StepLinkArc(ws, idx(0), idx(1), s);
        c.Arc(a.boxA.x, a.boxA.y, a.boxB.x, a.boxB.y, a.start.x, a.start.y, a.end.x, a.end.y);
      }
      break;
    case DrawPrim::LinkArm:
      if (n == 2 && ws.pivots.Holds(idx(0)) && ws.pivots.Holds(idx(1))) {
        // Only the end point depends on the link pivot; the centre does not enter it.
        const LinkArcPoints a = StepLinkArc(ws, idx(0), idx(0), s);
        Line(c, a.end, PivotScreen(ws.pivots, idx(1)));
      }
      break;
    case DrawPrim::Counterweight: {
      const CounterweightPoints w =
          CounterweightGeometry(ScreenView(ws), ws.run.DriverAngle, Length(ws, s.wheelDia),
                                Length(ws, s.raise), Length(ws, s.turnBack));
      c.Arc(w.boxA.x, w.boxA.y, w.boxB.x, w.boxB.y, w.start.x, w.start.y, w.end.x, w.end.y);
      break;
    }
    case DrawPrim::RevArmPivot: break;  // placed by the tick before the frame: PlaceRevArmPivots
  }
}

}  // namespace

bool GearShown(const DisplayState& d, GearShownFlag flag) {
  switch (flag) {
    case GearShownFlag::Always: return true;
    case GearShownFlag::Right: return d.RightGearShown;
    case GearShownFlag::Cent: return d.CentGearShown;
    case GearShownFlag::Left: return d.LeftGearShown;
  }
  return false;
}

// Each end is found by its chord from the link pivot: an arc of 0.26 rad has a chord of 2r sin
// 0.13, which leaves the tangent by 0.13 rad. With r = 50 and angle 0 the chord is about 12.96,
// and the ends lie 1.68 to the +h side and 12.85 above and below the pivot.
LinkSlotEnds LinkSlot(double hp, double vp, double linkAngle, double r) {
  const double k = 2 * r * std::sin(kHalfLinkArc);
  return {
      {hp + k * std::sin(kHalfLinkArc + linkAngle), vp + k * std::cos(kHalfLinkArc + linkAngle)},
      {hp + k * std::sin(kHalfLinkArc - linkAngle), vp - k * std::cos(kHalfLinkArc - linkAngle)}};
}

LinkArcPoints LinkArcGeometry(const ViewTransform& view, double hc, double vc, double hp, double vp,
                              double linkAngle, double r) {
  const LinkSlotEnds slot = LinkSlot(hp, vp, linkAngle, r);
  return {MapToScreen(view, hc - r, vc - r), MapToScreen(view, hc + r, vc + r),
          MapToScreen(view, slot.start.h, slot.start.v), MapToScreen(view, slot.end.h, slot.end.v)};
}

// The ends lie 110° to either side of the driver angle, which leaves the 140° opposite it for the
// weight. With the driver at 90° and no turn-back they are at -20° and 200°. They are set a full
// wheel diameter from the axle, outside the 0.35 circle, because they only give directions for the
// arc.
CounterweightPoints CounterweightGeometry(const ViewTransform& view, double driverAngleDeg,
                                          double wheelDia, double raise, double turnBackDeg) {
  const double s = view.ViewScale, xo = view.ViewXOffset, yo = view.ViewYOffset;
  const double d = wheelDia;
  const double a1 = (driverAngleDeg - 110 - turnBackDeg) * kDegToRad;
  const double a2 = (driverAngleDeg + 110 - turnBackDeg) * kDegToRad;
  return {{RoundToScreen(-0.35 * d * s + xo), RoundToScreen((-raise + 0.35 * d) * s + yo)},
          {RoundToScreen(0.35 * d * s + xo), RoundToScreen((-raise - 0.35 * d) * s + yo)},
          {RoundToScreen(std::cos(a1) * d * s + xo),
           RoundToScreen(std::sin(a1) * d * s + yo - raise * s)},
          {RoundToScreen(std::cos(a2) * d * s + xo),
           RoundToScreen(std::sin(a2) * d * s + yo - raise * s)}};
}

// Only H is written; V and the screen coordinates stay as they are. Gears that are not shown are
// passed over, so their tables move no pivot.
void PlaceRevArmPivots(std::span<const GearDrawing> gears, const DisplayState& display,
                       const RunState& run, PivotTable& pivots) {
  for (const GearDrawing& gear : gears) {
    if (!GearShown(display, gear.shownBy)) continue;
    for (const DrawStep& s : gear.steps) {
      const int i = static_cast<int>(s.idx[0]);
      if (s.prim == DrawPrim::RevArmPivot && s.count >= 1 && pivots.Holds(i))
        pivots.H[static_cast<std::size_t>(i)] = run.RevArmPos;
    }
  }
}

// Relies on the pen being solid on entry, since the style is sent to the canvas only when it
// changes. Marker steps leave the colour alone.
void DrawGearSteps(const Workspace& ws, Canvas& canvas, std::span<const DrawStep> steps) {
  PenStyle style = PenStyle::Solid;
  for (const DrawStep& s : steps) {
    if (s.prim != DrawPrim::RevArmPivot) canvas.SetPenColor(s.pen);
    if (s.style != style) {
      canvas.SetPenStyle(s.style);
      style = s.style;
    }
    DrawStepOnce(ws, canvas, s);
  }
  // Back to solid, so that the next gear's call starts from the style it assumes. The colour of
  // the last drawn step stays in the pen.
  if (style != PenStyle::Solid) canvas.SetPenStyle(PenStyle::Solid);
}

}  // namespace gearsim
