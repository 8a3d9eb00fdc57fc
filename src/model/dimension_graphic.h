// The dimension graphic: where one dimension lies on the running gear, shown for a while after the
// small button beside its field in a dimension dialog is pressed. This header holds its state in
// the workspace, the rules that start and end it, and the table format each gear describes its
// dimensions in (render/dimension_graphic.h interprets the tables).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace gearsim {

// Frames a graphic is shown for, and the count a mouse press jumps to so that the next frame ends
// it.
inline constexpr int kDimGraphicFrames = 1000;
inline constexpr int kDimGraphicPressFrames = 1005;
// Graphic ids below this belong to the frame dimensions dialog, the others to the cylinder one.
inline constexpr int kFirstCylinderGraphicId = 100;
static_assert(kDimGraphicPressFrames > kDimGraphicFrames);

// What the window must do with the dialog that asked for the graphic, learnt after each frame.
enum class GraphicDialogRequest : std::uint8_t { None, Close, Reopen };

struct DimensionGraphicState {
  int DimGraphicId = 0;            // VariableId of the dimension shown; 0 = none
  int DimGraphicFrames = 0;        // frames shown so far
  int DimGraphicBlink = 0;         // 1..6 within a blink cycle
  bool ReopenFrameDialog = false;  // set: the frame dialog asked; clear: the cylinder dialog
  GraphicDialogRequest request = GraphicDialogRequest::None;
  friend bool operator==(const DimensionGraphicState&, const DimensionGraphicState&) = default;
};

// A small button: the graphic of `id` starts with the next frame.
inline void StartDimensionGraphic(DimensionGraphicState& g, int id) {
  if (id <= 0) return;
  g.DimGraphicId = id;
  g.DimGraphicFrames = 0;
  g.DimGraphicBlink = 0;
}

// A mouse press in the main window: a running graphic ends at the next frame. A graphic that has
// not drawn its first frame has not saved the user's view yet, so it is left to run.
inline void EndDimensionGraphic(DimensionGraphicState& g) {
  if (g.DimGraphicId != 0 && g.DimGraphicFrames > 0) g.DimGraphicFrames = kDimGraphicPressFrames;
}

inline GraphicDialogRequest TakeDialogRequest(DimensionGraphicState& g) {
  const GraphicDialogRequest r = g.request;
  g.request = GraphicDialogRequest::None;
  return r;
}

// ---- The table format ----------------------------------------------------------------------

// A quantity a model coordinate of a graphic is built from.
enum class GraphicSource : std::uint8_t {
  Constant,             // the term's coefficient alone
  PivotH,               // horizontal model coordinate of pivot `index`
  PivotV,               // vertical model coordinate of pivot `index`
  Dimension,            // the dimension with VariableId `index`
  RevArmCentre,         // the mid-gear reverse-arm position
  CentGearShownOffset,  // the drawing offsets of the centre and left gears
  LeftGearShownOffset,
  CentCylCentreVert,  // the centre cylinder's height, as the conjugated gear computes it
};

// coef × source, times dimension[ratioNum] / dimension[ratioDen] when ratioNum is not 0.
struct GraphicTerm {
  GraphicSource source = GraphicSource::Constant;
  std::int16_t index = 0;
  float coef = 1;
  std::int16_t ratioNum = 0;
  std::int16_t ratioDen = 0;
};

inline constexpr int kMaxGraphicTerms = 3;

// A model coordinate as a short sum of terms; built with the operators below, so that a table
// entry reads like its formula: H(17) + (H(17) - H(25)) * Ratio{10, 9}.
struct ModelExpr {
  std::array<GraphicTerm, kMaxGraphicTerms> terms{};
  std::uint8_t count = 0;
};

struct Ratio {
  int num;
  int den;
};

namespace graphic {

constexpr ModelExpr Term(GraphicSource source, int index = 0, float coef = 1) {
  ModelExpr e;
  e.terms[0] = {source, static_cast<std::int16_t>(index), coef, 0, 0};
  e.count = 1;
  return e;
}
constexpr ModelExpr H(int pivot) { return Term(GraphicSource::PivotH, pivot); }
constexpr ModelExpr V(int pivot) { return Term(GraphicSource::PivotV, pivot); }
constexpr ModelExpr Dim(int id) { return Term(GraphicSource::Dimension, id); }
constexpr ModelExpr Value(GraphicSource source) { return Term(source); }

constexpr ModelExpr operator+(ModelExpr a, const ModelExpr& b) {
  for (int k = 0; k < b.count && a.count < kMaxGraphicTerms; ++k) a.terms[a.count++] = b.terms[k];
  return a;
}
constexpr ModelExpr operator*(float f, ModelExpr e) {
  for (int k = 0; k < e.count; ++k) e.terms[k].coef *= f;
  return e;
}
constexpr ModelExpr operator-(const ModelExpr& e) { return -1.0f * e; }
constexpr ModelExpr operator-(const ModelExpr& a, const ModelExpr& b) { return a + (-b); }
constexpr ModelExpr operator*(ModelExpr e, Ratio r) {
  for (int k = 0; k < e.count; ++k) {
    e.terms[k].ratioNum = static_cast<std::int16_t>(r.num);
    e.terms[k].ratioDen = static_cast<std::int16_t>(r.den);
  }
  return e;
}

}  // namespace graphic

// A screen point the graphic reads: a pivot, or a point of the fixed or moving outline.
enum class ScreenSource : std::uint8_t { Pivot, Fixed, Moving };

struct ScreenRef {
  ScreenSource source = ScreenSource::Pivot;
  std::int8_t index = 0;
};

// One screen coordinate of a graphic point. Mapped: a model coordinate mapped with the current
// view. Otherwise the same coordinate of the screen point `base`, plus `offset` pixels, plus
// halfSign × ((halfFrom − halfTo) ÷ 2) when halfSign is not 0 (÷ truncates toward zero).
struct GraphicAxis {
  bool mapped = false;
  ModelExpr model;
  ScreenRef base;
  std::int16_t offset = 0;
  std::int8_t halfSign = 0;
  ScreenRef halfFrom, halfTo;
};

struct GraphicPoint {
  GraphicAxis x, y;
};

enum class GraphicViewKind : std::uint8_t {
  Keep,       // the user's view stays
  ScaleOnly,  // the scale is set, the offsets stay
  Full,       // scale and both offsets are set
};

// The view of an entry: scale K·7.5/GraphicZoom (K itself at the start zoom), offsets xo, yo.
struct GraphicView {
  GraphicViewKind kind = GraphicViewKind::Keep;
  float scale = 0;
  float xOffset = 0;
  float yOffset = 0;
};

inline constexpr int kMaxGraphicPoints = 4;

// One dimension's graphic: its label, its view and one or two runs of lines. With twoColour the
// pen colour is swapped (black becomes red, anything else black) after every point of the run
// after the first, which draws the reverse-arm limits in two colours either side of mid gear.
struct DimensionGraphicEntry {
  int id = 0;
  std::string_view label;
  GraphicView view;
  std::array<GraphicPoint, kMaxGraphicPoints> points{};
  std::uint8_t count = 0;
  std::uint8_t secondRun = 0;  // index of the point that starts a second run; 0 = one run
  bool twoColour = false;
};

namespace graphic {

constexpr ScreenRef P(int pivot) { return {ScreenSource::Pivot, static_cast<std::int8_t>(pivot)}; }
constexpr ScreenRef F(int point) { return {ScreenSource::Fixed, static_cast<std::int8_t>(point)}; }
constexpr ScreenRef M(int point) { return {ScreenSource::Moving, static_cast<std::int8_t>(point)}; }

// The coordinate of a screen point (x or y after the point's place in Pt).
constexpr GraphicAxis Of(ScreenRef r, int offset = 0) {
  GraphicAxis a;
  a.base = r;
  a.offset = static_cast<std::int16_t>(offset);
  return a;
}
// Of(base) plus or minus half the difference of two screen points' coordinates.
constexpr GraphicAxis HalfWay(ScreenRef base, int sign, ScreenRef from, ScreenRef to) {
  GraphicAxis a = Of(base);
  a.halfSign = static_cast<std::int8_t>(sign);
  a.halfFrom = from;
  a.halfTo = to;
  return a;
}
constexpr GraphicAxis Mapped(ModelExpr e) {
  GraphicAxis a;
  a.mapped = true;
  a.model = e;
  return a;
}

constexpr GraphicPoint Pt(GraphicAxis x, GraphicAxis y) { return {x, y}; }
// Pivot a.
constexpr GraphicPoint Pv(int a) { return {Of(P(a)), Of(P(a))}; }
// (x of a, y of b).
constexpr GraphicPoint XY(int a, int b) { return {Of(P(a)), Of(P(b))}; }
// Outline points.
constexpr GraphicPoint Fp(int k) { return {Of(F(k)), Of(F(k))}; }
constexpr GraphicPoint Mp(int k) { return {Of(M(k)), Of(M(k))}; }
// map(h, v).
constexpr GraphicPoint Map(ModelExpr h, ModelExpr v) { return {Mapped(h), Mapped(v)}; }

constexpr GraphicView Keep() { return {}; }
constexpr GraphicView Scale(float k) { return {GraphicViewKind::ScaleOnly, k, 0, 0}; }
constexpr GraphicView View(float k, float xo, float yo) {
  return {GraphicViewKind::Full, k, xo, yo};
}

constexpr DimensionGraphicEntry Entry(int id, std::string_view label, GraphicView view,
                                      std::initializer_list<GraphicPoint> run,
                                      std::initializer_list<GraphicPoint> secondRun = {}) {
  DimensionGraphicEntry e;
  e.id = id;
  e.label = label;
  e.view = view;
  for (const GraphicPoint& p : run)
    if (e.count < kMaxGraphicPoints) e.points[e.count++] = p;
  if (secondRun.size() > 0) e.secondRun = e.count;
  for (const GraphicPoint& p : secondRun)
    if (e.count < kMaxGraphicPoints) e.points[e.count++] = p;
  return e;
}

// A reverse-arm limit L: a line from mid gear − L to mid gear + L, drawn `dy` pixels from the
// screen height of the pivot that shows the reverse arm, in two colours either side of mid gear.
constexpr DimensionGraphicEntry TwoColourLine(int id, std::string_view label, GraphicView view,
                                              int limitId, int revArmPivot, int dy) {
  const ModelExpr c = Value(GraphicSource::RevArmCentre);
  const GraphicAxis y = Of(P(revArmPivot), dy);
  DimensionGraphicEntry e =
      Entry(id, label, view,
            {Pt(Mapped(c - Dim(limitId)), y), Pt(Mapped(c), y), Pt(Mapped(c + Dim(limitId)), y)});
  e.twoColour = true;
  return e;
}

}  // namespace graphic

}  // namespace gearsim
