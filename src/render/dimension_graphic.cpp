// The one interpreter of both gears' dimension-graphic tables.
#include "render/dimension_graphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "model/presentation.h"

namespace gearsim {

namespace {

// The zoom at which a table's view scales are given.
constexpr double kTableGraphicZoom = 7.5;
constexpr int kLinePenWidth = 3;
constexpr int kLabelFontPoints = 14;
constexpr int kFrameFontPoints = 8;
constexpr int kLabelX = 30;
constexpr int kLabelY = 75;
// With the reference points (and so with pivot data) the control strip's second band covers the
// label's and the hourglass's places: they move below the band, right of the pivot data list.
constexpr int kBandLabelX = 110;
constexpr int kBandLabelY = 147;
constexpr ScreenPoint kBandHourglassShift{90, 72};
// Frames of a blink cycle: three red, three black.
constexpr int kRedFrames = 3;
constexpr int kBlinkCycle = 6;

// The hourglass, in fixed pixels: its outline in width 2, the sand in width 1.
struct HourglassRun {
  int width;
  std::array<ScreenPoint, 6> points;
  // How many of the six points are in use; the rest are zero and must not be drawn.
  int count;
};
// clang-format off
constexpr HourglassRun kHourglass[] = {
    {2, {{{20, 100}, {44, 100}, {44, 104}, {20, 104}, {20, 100}}}, 5},
    {2, {{{22, 100}, {22, 112}, {30, 120}, {30, 122}, {22, 130}, {22, 142}}}, 6},
    {2, {{{42, 100}, {42, 112}, {34, 120}, {34, 122}, {42, 130}, {42, 142}}}, 6},
    {2, {{{20, 142}, {44, 142}, {44, 138}, {20, 138}, {20, 142}}}, 5},
    {1, {{{24, 136}, {32, 127}}}, 2},
    {1, {{{39, 136}, {31, 127}}}, 2},
    {1, {{{31, 117}, {26, 111}, {37, 111}, {31, 118}}}, 4},
};
// clang-format on

void DrawHourglass(Canvas& c, ScreenPoint shift) {
  c.SetPenColor(colors::kBlack);
  c.SetPenStyle(PenStyle::Solid);
  for (const HourglassRun& run : kHourglass) {
    c.SetPenWidth(run.width);
    c.MoveTo(run.points[0].x + shift.x, run.points[0].y + shift.y);
    for (int k = 1; k < run.count; ++k)
      c.LineTo(run.points[k].x + shift.x, run.points[k].y + shift.y);
  }
}

// Looks up an already mapped screen point. An index outside its table gives no value, which in the
// end makes DrawEntryLines drop the whole entry.
std::optional<ScreenPoint> ScreenOf(const Workspace& ws, ScreenRef r) {
  const int i = r.index;
  switch (r.source) {
    case ScreenSource::Pivot:
      if (i < 0 || i >= ws.pivots.count || i >= kMaxPivots) return std::nullopt;
      return ScreenPoint{ws.pivots.X[i], ws.pivots.Y[i]};
    case ScreenSource::Fixed:
      if (i < 0 || i >= kFixedOutlineMax) return std::nullopt;
      return ws.outline.fixed[static_cast<std::size_t>(i)];
    case ScreenSource::Moving:
      if (i < 0 || i >= kMovingOutlineMax) return std::nullopt;
      return ws.outline.moving[static_cast<std::size_t>(i)];
  }
  return std::nullopt;
}

// A term is source * coef, times a ratio of two dimensions when ratioNum is not 0. A Constant with
// coef 0.5 and dimensions 30 over 20 gives 0.5 * 30 / 20 = 0.75.
std::optional<double> TermValue(const Workspace& ws, const GraphicTerm& t) {
  double v = 0;
  switch (t.source) {
    case GraphicSource::Constant: v = 1; break;
    case GraphicSource::PivotH:
      if (!ws.pivots.Holds(t.index)) return std::nullopt;
      v = ws.pivots.H[static_cast<std::size_t>(t.index)];
      break;
    case GraphicSource::PivotV:
      if (!ws.pivots.Holds(t.index)) return std::nullopt;
      v = ws.pivots.V[static_cast<std::size_t>(t.index)];
      break;
    // Unlike a pivot outside the table, an unknown dimension id does not fail the term:
    // GetDimension reads it as 0.
    case GraphicSource::Dimension: v = GetDimension(ws, t.index); break;
    case GraphicSource::RevArmCentre: v = ws.run.RevArmCentre; break;
    case GraphicSource::CentGearShownOffset: v = ws.run.CentGearShownOffset; break;
    case GraphicSource::LeftGearShownOffset: v = ws.run.LeftGearShownOffset; break;
    case GraphicSource::CentCylCentreVert: v = ws.out.CentCylCentreVert; break;
  }
  v *= t.coef;
  // A zero denominator gives an infinite or NaN coordinate, which the rounding to the screen
  // clamps; it draws a line off the window, as the geometry asks.
  if (t.ratioNum != 0)
    v = v * GetDimension(ws, t.ratioNum) / static_cast<double>(GetDimension(ws, t.ratioDen));
  return v;
}

// Adds up the terms, and one term without a value voids the sum. An expression with no terms gives
// 0, the model origin on that axis; terms past kMaxGraphicTerms are ignored.
std::optional<double> ModelValue(const Workspace& ws, const ModelExpr& e) {
  double sum = 0;
  for (int k = 0; k < e.count && k < kMaxGraphicTerms; ++k) {
    const std::optional<double> t = TermValue(ws, e.terms[static_cast<std::size_t>(k)]);
    if (!t) return std::nullopt;
    sum += *t;
  }
  return sum;
}

enum class Axis { X, Y };

std::int32_t Coordinate(ScreenPoint p, Axis axis) { return axis == Axis::X ? p.x : p.y; }

std::optional<std::int32_t> AxisValue(const Workspace& ws, const ViewTransform& view,
                                      const GraphicAxis& a, Axis axis) {
  if (a.mapped) {
    const std::optional<double> m = ModelValue(ws, a.model);
    if (!m) return std::nullopt;
    return axis == Axis::X ? RoundToScreen(*m * view.ViewScale + view.ViewXOffset)
                           : RoundToScreen(-*m * view.ViewScale + view.ViewYOffset);
  }
  const std::optional<ScreenPoint> base = ScreenOf(ws, a.base);
  if (!base) return std::nullopt;
  // Screen coordinates stay within +-kScreenLimit, so these sums cannot overflow.
  std::int32_t v = Coordinate(*base, axis) + a.offset;
  if (a.halfSign != 0) {
    const std::optional<ScreenPoint> from = ScreenOf(ws, a.halfFrom);
    const std::optional<ScreenPoint> to = ScreenOf(ws, a.halfTo);
    if (!from || !to) return std::nullopt;
    const std::int32_t half = (Coordinate(*from, axis) - Coordinate(*to, axis)) / 2;
    v += a.halfSign > 0 ? half : -half;
  }
  return v;
}

// The entry's runs; an entry naming a pivot or outline point outside the gear's tables draws
// nothing.
void DrawEntryLines(const Workspace& ws, const ViewTransform& view, Canvas& c,
                    const DimensionGraphicEntry& e, Rgb pen) {
  std::array<ScreenPoint, kMaxGraphicPoints> pts{};
  const int count = std::min<int>(e.count, kMaxGraphicPoints);
  for (int k = 0; k < count; ++k) {
    const GraphicPoint& p = e.points[static_cast<std::size_t>(k)];
    const std::optional<std::int32_t> x = AxisValue(ws, view, p.x, Axis::X);
    const std::optional<std::int32_t> y = AxisValue(ws, view, p.y, Axis::Y);
    if (!x || !y) return;
    pts[static_cast<std::size_t>(k)] = {*x, *y};
  }
  for (int k = 0; k < count; ++k) {
    const ScreenPoint p = pts[static_cast<std::size_t>(k)];
    if (k == 0 || k == e.secondRun) {
      c.MoveTo(p.x, p.y);
      continue;
    }
    c.LineTo(p.x, p.y);
    if (e.twoColour) {
      pen = pen == colors::kBlack ? colors::kRed : colors::kBlack;
      c.SetPenColor(pen);
    }
  }
}

}  // namespace

const DimensionGraphicEntry* FindDimensionGraphic(const GearModel& gear, int id) {
  for (const DimensionGraphicEntry& e : gear.Presentation().dimensionGraphic)
    if (e.id == id) return &e;
  return nullptr;
}

ViewTransform DimensionGraphicView(const GraphicView& entry, const ViewTransform& current,
                                   const ViewTransform& before, float graphicZoom) {
  if (entry.kind == GraphicViewKind::Keep) return current;
  const double ratio = kTableGraphicZoom / static_cast<double>(graphicZoom);
  const bool full = entry.kind == GraphicViewKind::Full;
  const double xo = full ? entry.xOffset : before.ViewXOffset;
  const double yo = full ? entry.yOffset : before.ViewYOffset;
  const ViewTransform v{static_cast<float>(entry.scale * ratio),
                        static_cast<float>(kZoomCentreX - (kZoomCentreX - xo) * ratio),
                        static_cast<float>(kZoomCentreY - (kZoomCentreY - yo) * ratio)};
  if (!std::isfinite(v.ViewScale) || !std::isfinite(v.ViewXOffset) || !std::isfinite(v.ViewYOffset))
    return current;
  return v;
}

namespace {

// One frame of the running graphic: the graphic's state and the views after it, the view its
// lines are drawn in, its pen and whether it ended with this frame.
struct GraphicFrame {
  DimensionGraphicState graphic;
  ViewState view;
  ViewTransform drawView;
  Rgb pen = colors::kRed;
  const DimensionGraphicEntry* entry = nullptr;
  bool ended = false;
};

GraphicFrame NextGraphicFrame(const Workspace& ws) {
  GraphicFrame f{ws.graphic, ws.view, ws.view.current};
  DimensionGraphicState& g = f.graphic;
  // The dialog that asked is closed while the graphic runs, and reopened at its end.
  g.ReopenFrameDialog = g.DimGraphicId < kFirstCylinderGraphicId;
  g.request = GraphicDialogRequest::Close;
  if (g.DimGraphicFrames == 0) f.view.SavedView = f.view.current;
  ++g.DimGraphicFrames;
  ++g.DimGraphicBlink;
  f.pen = g.DimGraphicBlink <= kRedFrames ? colors::kRed : colors::kBlack;
  f.entry = FindDimensionGraphic(*ws.gear, g.DimGraphicId);
  // Pivots were mapped by this tick with the old view, so a new view reaches them from the
  // next frame on; the mapped points of the table use it at once.
  if (f.entry != nullptr)
    f.view.current =
        DimensionGraphicView(f.entry->view, f.view.current, f.view.SavedView, f.view.GraphicZoom);
  f.drawView = ScreenView(f.view.current, ws.display);
  if (g.DimGraphicBlink >= kBlinkCycle) g.DimGraphicBlink = 0;
  if (g.DimGraphicFrames > kDimGraphicFrames) {
    g.DimGraphicFrames = 0;
    g.DimGraphicBlink = 0;
    g.DimGraphicId = 0;
    f.view.current = f.view.SavedView;
    g.request = GraphicDialogRequest::Reopen;
    f.ended = true;
  }
  return f;
}

}  // namespace

void DrawDimensionGraphic(const Workspace& ws, Canvas& canvas) {
  if (ws.graphic.DimGraphicId <= 0) return;
  const GraphicFrame f = NextGraphicFrame(ws);
  const double fx = ws.display.FontScaleX;
  const double fy = ws.display.FontScaleY;
  const bool band = ws.measure.RefPtsOn;
  DrawHourglass(canvas, band ? ScreenPoint{RoundToScreen(kBandHourglassShift.x * fx),
                                           RoundToScreen(kBandHourglassShift.y * fy)}
                             : ScreenPoint{});
  canvas.SetPenWidth(kLinePenWidth);
  canvas.SetFontSize(kLabelFontPoints);
  canvas.SetPenColor(f.pen);
  if (f.entry != nullptr) {
    DrawEntryLines(ws, f.drawView, canvas, *f.entry, f.pen);
    canvas.SetFontName(kDefaultUiFont);
    canvas.SetFontBold(false);
    canvas.SetFontColor(colors::kBlack);
    canvas.TextOut(RoundToScreen((band ? kBandLabelX : kLabelX) * fx),
                   RoundToScreen((band ? kBandLabelY : kLabelY) * fy), f.entry->label);
  }
  if (f.ended) canvas.SetFontSize(kFrameFontPoints);
}

void AdvanceDimensionGraphic(DimensionGraphicState& graphic, ViewState& view, const Workspace& ws) {
  if (ws.graphic.DimGraphicId <= 0) return;
  const GraphicFrame f = NextGraphicFrame(ws);
  graphic = f.graphic;
  view = f.view;
}

}  // namespace gearsim
