// The drawing of a gear as data: a table of steps, each a pen and one primitive over pivots or
// outline points, read by one interpreter (render/gear_drawing.h). Each gear holds its tables
// as constexpr data in its presentation.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "model/canvas.h"

namespace gearsim {

enum class DrawPrim : std::uint8_t {
  LineRun,        // move to the first pivot, line through the rest
  Circles,        // circle of radius `radius` on each pivot
  LargeCrosses,   // 11-pixel cross on each pivot
  SmallCrosses,   // 3-pixel cross on each pivot
  FixedRun,       // move to the first FixedOutline point, line through the rest
  MovingRun,      // the same over MovingOutline points
  PivotToMoving,  // line from pivot idx[0] to MovingOutline point idx[1]
  MovingToPivot,  // line from MovingOutline point idx[0] to pivot idx[1]
  ReverseRod,     // line from pivot idx[0] to (screen x of pivot idx[1], screen y of idx[0])
  LinkArc,        // expansion link: centre pivot idx[0], link pivot idx[1]
  LinkArm,        // line from the link arc's end point (link pivot idx[0]) to pivot idx[1]
  Counterweight,  // counterweight arc of the driving wheel round the model origin
  RevArmPivot,    // pivot idx[0]'s horizontal model coordinate := RevArmPos (no drawing)
};

// Which of the solver's link angles a link step uses.
enum class LinkAngleOf : std::uint8_t { Right, Cent, Left, None };

// A length read from the dimension set: factor × dimension `dimId`, or factor alone when
// dimId is 0.
struct DimLength {
  float factor = 0;
  int dimId = 0;
};

inline constexpr int kMaxStepIndices = 20;

struct DrawStep {
  Rgb pen = colors::kBlack;
  DrawPrim prim = DrawPrim::LineRun;
  PenStyle style = PenStyle::Solid;
  std::uint8_t count = 0;  // indices used
  std::array<std::int8_t, kMaxStepIndices> idx{};
  DimLength radius;  // Circles: circle radius; LinkArc/LinkArm: link radius
  LinkAngleOf link = LinkAngleOf::None;
  // FixedRun and MovingRun: points are drawn this length (model units) higher, rounded to
  // whole pixels once. Counterweight: the wheel's axle lies this much above the model origin.
  DimLength raise;
  // Counterweight only: the crank angle (degrees) by which the weight is turned back.
  DimLength turnBack;
  DimLength wheelDia;  // Counterweight only: the wheel diameter
};

// Builders, so that a gear's table reads like its drawing order.
namespace draw {

constexpr DrawStep Make(Rgb pen, DrawPrim prim) {
  DrawStep s;
  s.pen = pen;
  s.prim = prim;
  return s;
}

constexpr DrawStep WithIndices(DrawStep s, std::initializer_list<int> indices) {
  for (int i : indices) {
    if (s.count >= kMaxStepIndices) break;
    s.idx[s.count++] = static_cast<std::int8_t>(i);
  }
  return s;
}

constexpr DrawStep WithRange(DrawStep s, int first, int last) {
  for (int i = first; i <= last && s.count < kMaxStepIndices; ++i)
    s.idx[s.count++] = static_cast<std::int8_t>(i);
  return s;
}

constexpr DrawStep Run(Rgb pen, std::initializer_list<int> pivots) {
  return WithIndices(Make(pen, DrawPrim::LineRun), pivots);
}
constexpr DrawStep DottedRun(Rgb pen, std::initializer_list<int> pivots) {
  DrawStep s = Make(pen, DrawPrim::LineRun);
  s.style = PenStyle::Dot;
  return WithIndices(s, pivots);
}
constexpr DrawStep Circles(Rgb pen, DimLength radius, std::initializer_list<int> pivots) {
  DrawStep s = Make(pen, DrawPrim::Circles);
  s.radius = radius;
  return WithIndices(s, pivots);
}
// Circles on every pivot first..last.
constexpr DrawStep CircleRange(Rgb pen, DimLength radius, int first, int last) {
  DrawStep s = Make(pen, DrawPrim::Circles);
  s.radius = radius;
  return WithRange(s, first, last);
}
constexpr DrawStep LargeCrosses(Rgb pen, std::initializer_list<int> pivots) {
  return WithIndices(Make(pen, DrawPrim::LargeCrosses), pivots);
}
constexpr DrawStep SmallCrosses(Rgb pen, std::initializer_list<int> pivots) {
  return WithIndices(Make(pen, DrawPrim::SmallCrosses), pivots);
}
constexpr DrawStep FixedRun(Rgb pen, std::initializer_list<int> points, DimLength raise = {}) {
  DrawStep s = Make(pen, DrawPrim::FixedRun);
  s.raise = raise;
  return WithIndices(s, points);
}
// FixedOutline points first..last in order.
constexpr DrawStep FixedRange(Rgb pen, int first, int last, DimLength raise = {}) {
  DrawStep s = Make(pen, DrawPrim::FixedRun);
  s.raise = raise;
  return WithRange(s, first, last);
}
constexpr DrawStep MovingRun(Rgb pen, std::initializer_list<int> points) {
  return WithIndices(Make(pen, DrawPrim::MovingRun), points);
}
constexpr DrawStep PivotToMoving(Rgb pen, int pivot, int point) {
  return WithIndices(Make(pen, DrawPrim::PivotToMoving), {pivot, point});
}
constexpr DrawStep MovingToPivot(Rgb pen, int point, int pivot) {
  return WithIndices(Make(pen, DrawPrim::MovingToPivot), {point, pivot});
}
constexpr DrawStep ReverseRod(Rgb pen, int armEnd, int axle) {
  return WithIndices(Make(pen, DrawPrim::ReverseRod), {armEnd, axle});
}
constexpr DrawStep LinkArc(Rgb pen, int centre, int linkPivot, LinkAngleOf link,
                           DimLength linkRadius) {
  DrawStep s = Make(pen, DrawPrim::LinkArc);
  s.radius = linkRadius;
  s.link = link;
  return WithIndices(s, {centre, linkPivot});
}
constexpr DrawStep LinkArm(Rgb pen, int linkPivot, LinkAngleOf link, DimLength linkRadius, int to) {
  DrawStep s = Make(pen, DrawPrim::LinkArm);
  s.radius = linkRadius;
  s.link = link;
  return WithIndices(s, {linkPivot, to});
}
constexpr DrawStep Counterweight(Rgb pen, DimLength wheelDia, DimLength raise = {},
                                 DimLength turnBack = {}) {
  DrawStep s = Make(pen, DrawPrim::Counterweight);
  s.wheelDia = wheelDia;
  s.raise = raise;
  s.turnBack = turnBack;
  return s;
}
constexpr DrawStep RevArmPivot(int pivot) {
  return WithIndices(Make(colors::kBlack, DrawPrim::RevArmPivot), {pivot});
}

}  // namespace draw

// Which display flag lets a drawing be shown; Always for a gear without the switches.
enum class GearShownFlag : std::uint8_t { Always, Right, Cent, Left };

// One gear's drawing (right, centre or left), drawn when its flag is set.
struct GearDrawing {
  GearShownFlag shownBy = GearShownFlag::Always;
  std::span<const DrawStep> steps;
};

}  // namespace gearsim

namespace gearsim {

// Heads of the six window captions; RenderFrame appends the common tail.
struct CaptionHeads {
  std::string_view main;
  std::string_view sine;
  std::string_view oval;
  std::string_view steam;
  std::string_view port;
  std::string_view dataTable;
};

// What RenderFrame asks of a gear.
struct FramePresentation {
  CaptionHeads captions;
  // The gear drawings in drawing order (right, centre, left), each behind its shown flag.
  std::span<const GearDrawing> gears;
  // Link angle shown in the screen data's "ExpLkAng" row for the right, centre and left
  // cylinder; None shows the placeholder of a cylinder without a link of its own.
  std::array<LinkAngleOf, 3> panelLinkAngle{LinkAngleOf::Right, LinkAngleOf::Cent,
                                            LinkAngleOf::Left};
};

}  // namespace gearsim
