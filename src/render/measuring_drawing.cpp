// Drawing of the lines and circles, the pivot data list, the pick prompts and the reference
// points.
#include "render/measuring_drawing.h"

#include <cmath>
#include <optional>
#include <string>

#include "model/measuring.h"
#include "model/overlay_codes.h"
#include "model/text_format.h"
#include "render/screen_data.h"

namespace gearsim {

namespace {

using Ref = OverlayReference;

struct Point {
  double h, v;
};

bool Finite(Point p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// Where an entry's point lies now: its own coordinates, or its offset from the anchor pivot.
std::optional<Point> Placed(const Workspace& ws, float h, float v, std::optional<int> anchor,
                            bool attached) {
  Point p{h, v};
  // An attached point with no valid anchor gives nothing, rather than being taken as absolute.
  // With an anchor at (10, 5), an offset of (2, -1) lands on (12, 4).
  if (attached) {
    if (!anchor) return std::nullopt;
    const auto a = static_cast<std::size_t>(*anchor);
    p.h += ws.pivots.H[a];
    p.v += ws.pivots.V[a];
  }
  // Tested after the sum, so that a non-finite pivot is caught as well as a non-finite entry.
  if (!Finite(p)) return std::nullopt;
  return p;
}

void DrawLine(const Workspace& ws, const OverlayEntry& e, Ref ref, Canvas& canvas) {
  const std::optional<int> a = AnchorPivot(ws.pivots, e.RefPivot1Index);
  const std::optional<int> b = AnchorPivot(ws.pivots, e.RefPivot2Index);
  const std::optional<Point> p1 = Placed(ws, e.Point1Horz, e.Point1Vert, a, ref != Ref::Absolute);
  // With Pivot1 both ends hang on the first pivot, with Pivot1Pivot2 each end on its own; with
  // Absolute neither does. Any other reference attaches the first end only and leaves the second
  // at its own coordinates.
  const bool secondAttached = ref == Ref::Pivot1 || ref == Ref::Pivot1Pivot2;
  const std::optional<Point> p2 =
      Placed(ws, e.Point2Horz, e.Point2Vert, ref == Ref::Pivot1Pivot2 ? b : a, secondAttached);
  if (!p1 || !p2) return;
  const ScreenPoint s1 = MapToScreen(ScreenView(ws), p1->h, p1->v);
  const ScreenPoint s2 = MapToScreen(ScreenView(ws), p2->h, p2->v);
  canvas.MoveTo(s1.x, s1.y);
  canvas.LineTo(s2.x, s2.y);
}

void DrawCircle(const Workspace& ws, const OverlayEntry& e, Ref ref, Canvas& canvas) {
  if (ref != Ref::Absolute && ref != Ref::Pivot1) return;  // circles follow one pivot at most
  const std::optional<Point> c = Placed(
      ws, e.Point1Horz, e.Point1Vert, AnchorPivot(ws.pivots, e.RefPivot1Index), ref == Ref::Pivot1);
  // For a circle the second point's horizontal field holds the radius. Zero is accepted, negative
  // is not.
  const double r = e.Point2Horz;
  if (!c || !std::isfinite(r) || r < 0) return;
  const ViewTransform view = ScreenView(ws);
  // The box stays in doubles until it has been checked. The right and bottom edges lie one pixel
  // further out: a radius of 2 at scale 10 about a centre mapped to (100, 100) gives 80, 80, 121,
  // 121.
  const double box[4] = {(c->h - r) * view.ViewScale + view.ViewXOffset,
                         -(c->v + r) * view.ViewScale + view.ViewYOffset,
                         (c->h + r) * view.ViewScale + view.ViewXOffset + 1,
                         -(c->v - r) * view.ViewScale + view.ViewYOffset + 1};
  // This has to come before the rounding, so that only values within the limit are turned into
  // pixels. One edge too far drops the whole circle.
  for (double edge : box)
    if (!std::isfinite(edge) || std::fabs(edge) > kOverlayCircleLimit) return;
  canvas.Ellipse(RoundToScreen(box[0]), RoundToScreen(box[1]), RoundToScreen(box[2]),
                 RoundToScreen(box[3]));
}

// Text at a design position of the main window, scaled by the font setting.
void TextAt(const DisplayState& display, Canvas& canvas, int x, int y, const std::string& text) {
  // Only the position is scaled here; the size, weight and colour of the text are whatever the
  // canvas has in effect.
  const ScreenPoint p = FontScaled(display, x, y);
  canvas.TextOut(p.x, p.y, text);
}

// A reading takes one character more than its width before a gigantic one turns to exponent
// form, as in the screen data: ordinary figures keep their fixed form within their column.
constexpr int kReadingSlack = 1;
// The column width and the limit before exponent form differ by the slack: at width 6 with 3
// decimals, -12.345 needs seven characters and still stays fixed.
std::string Fixed(double value, int width, int decimals) {
  return FormatFixedFit(value, width, decimals, width + kReadingSlack);
}

// The pivot a slot names when it is used and its index is a pivot of the table.
std::optional<int> SlotPivot(const Workspace& ws, int k) {
  // Slots are numbered from 1. Any Used value other than 1 counts as empty, and so does a used
  // slot whose index names no pivot.
  const PivotSlot& slot = ws.pivotSlots.Slot(k);
  if (slot.Used != 1) return std::nullopt;
  return AnchorPivot(ws.pivots, slot.PivotIndex);
}

// The list's positions are design positions that go through TextAt. Rows start at 150 and step by
// 10, so slot 6 stands at 200.
constexpr int kListX = 1;
constexpr int kListTitleY = 128;
constexpr int kListHeaderY = 138;
constexpr int kListFirstRowY = 150;
constexpr int kListRowPitch = 10;
constexpr int kSlotNumberX = 3;
constexpr int kVertX = 12;
constexpr int kHorzX = 50;
constexpr int kDistanceX = 90;
// Half a row pitch, which puts each distance between the two rows it belongs to.
constexpr int kDistanceDy = 5;
// The slot's label on the drawing, from the pivot's screen point.
constexpr int kLabelDx = 4;
// Both label offsets are plain pixels, added after the mapping, so the label keeps its distance
// from the pivot at every view scale.
constexpr int kLabelDy = -12;

constexpr int kPromptX = 10;
// Paired by index with the prompt texts below; a prompt with more lines than this would read past
// the end.
constexpr std::array<int, 3> kPromptY{130, 143, 156};
// clang-format off
constexpr std::array<std::string_view, 3> kOnePivotPrompt{
    "STOP MOTION AND SELECT PIVOT 1",
    "USE LEFT MOUSE BUTTON",
    "MOVE MOTION IF NECESSARY TO CLEAR PIVOT",
};
constexpr std::array<std::string_view, 3> kTwoPivotPrompt{
    "STOP MOTION AND SELECT PIVOT 1 AND PIVOT 2",
    "USE LEFT MOUSE BUTTON FIRST THEN RIGHT",
    "MOVE MOTION IF NECESSARY TO CLEAR PIVOTS",
};
// clang-format on

// Reference point readings: numbers 6.3 after their captions.
constexpr int kRefTextX = 143;
constexpr int kRefHalf = 10;  // half length of a cross stroke
constexpr int kRefLabelDx = 3;
constexpr int kRefLabelDy = -17;
constexpr int kDiffX = 210;
constexpr int kDiffCaptionX = 207;
constexpr int kDistanceReadingX = 209;
// The rows are shared: the differences and the distance are written further right on the same four
// heights as the points' own readings.
constexpr int kPoint1VertY = 71, kPoint1HorzY = 83, kPoint2VertY = 95, kPoint2HorzY = 107;

std::string Reading(double value) { return Fixed(value, 6, 3); }

void DrawRefPoint(const Workspace& ws, Canvas& canvas, int k, int vertY, int horzY) {
  // Any k other than 1 selects the second point, while the label shows k itself.
  const auto p = static_cast<std::size_t>(k == 1 ? kRefPoint1 : kRefPoint2);
  const int x = ws.pivots.X[p], y = ws.pivots.Y[p];
  canvas.MoveTo(x, y - kRefHalf);
  canvas.LineTo(x, y + kRefHalf);
  canvas.MoveTo(x - kRefHalf, y);
  canvas.LineTo(x + kRefHalf, y);
  const std::string n = std::to_string(k);
  TextAt(ws.display, canvas, kRefTextX, vertY, "Pt" + n + "V " + Reading(ws.pivots.V[p]));
  TextAt(ws.display, canvas, kRefTextX, horzY, "Pt" + n + "H " + Reading(ws.pivots.H[p]));
  canvas.TextOut(x + kRefLabelDx, y + kRefLabelDy, n);
}

}  // namespace

void DrawLinesOverlay(const Workspace& ws, Canvas& canvas) {
  for (int k = 1; k <= kOverlayEntryCount; ++k) {
    const OverlayEntry& e = ws.overlay.Entry(k);
    // Set before the entry is checked, so that an entry which draws nothing still leaves its
    // colour in the pen.
    canvas.SetPenColor(OverlayPenColour(e.Colour));
    const std::optional<int> kind = StoredCode(e.Kind);
    const std::optional<int> ref = StoredCode(e.Reference);
    // The range test guards the casts to Ref below, which would otherwise take any stored number.
    if (!kind || !ref || *ref < 0 || *ref >= kOverlayReferenceCount) continue;
    if (*kind == static_cast<int>(OverlayKind::Line)) {
      DrawLine(ws, e, static_cast<Ref>(*ref), canvas);
    } else if (*kind == static_cast<int>(OverlayKind::Circle)) {
      DrawCircle(ws, e, static_cast<Ref>(*ref), canvas);
    }
  }
}

void DrawPivotDataList(const Workspace& ws, Canvas& canvas) {
  if (!ws.measure.PivotDataOn) return;
  canvas.SetFontColor(colors::kBlack);
  TextAt(ws.display, canvas, kListX, kListTitleY, "    Pivot Data");
  TextAt(ws.display, canvas, kListX, kListHeaderY, "No.  Vert     Horz");
  for (int k = 1; k <= kPivotSlotCount; ++k) {
    const int yk = kListFirstRowY + kListRowPitch * (k - 1);
    const std::string number = std::to_string(k);
    canvas.SetFontColor(colors::kRed);
    TextAt(ws.display, canvas, kSlotNumberX, yk, number);
    canvas.SetFontColor(colors::kBlack);
    // An empty slot keeps its red number in the list but gets no readings and no label on the
    // drawing.
    const std::optional<int> p = SlotPivot(ws, k);
    if (p) {
      const float h = ws.pivots.H[static_cast<std::size_t>(*p)];
      const float v = ws.pivots.V[static_cast<std::size_t>(*p)];
      TextAt(ws.display, canvas, kVertX, yk, Fixed(v, 7, 3));
      TextAt(ws.display, canvas, kHorzX, yk, Fixed(h, 7, 3));
      // The label on the drawing is placed in pixels, not by the font setting.
      const ScreenPoint s = MapToScreen(ScreenView(ws), h, v);
      canvas.SetFontColor(colors::kRed);
      canvas.TextOut(s.x + kLabelDx, s.y + kLabelDy, number);
      canvas.SetFontColor(colors::kBlack);
    }
    // Distances join neighbouring slots only, and the last slot has no next one. An empty slot 2
    // therefore removes both the 1-2 and the 2-3 distance.
    if (k < kPivotSlotCount) {
      const std::optional<int> q = SlotPivot(ws, k + 1);
      if (p && q) {
        const auto a = static_cast<std::size_t>(*p), b = static_cast<std::size_t>(*q);
        // Widened before subtracting, so that the difference is formed in double. Offsets of 3 and
        // 4 read 5.000.
        const double d = std::hypot(static_cast<double>(ws.pivots.V[a]) - ws.pivots.V[b],
                                    static_cast<double>(ws.pivots.H[a]) - ws.pivots.H[b]);
        TextAt(ws.display, canvas, kDistanceX, yk + kDistanceDy, Fixed(d, 7, 3));
      }
    }
  }
}

void DrawPickPrompts(const LinesWindowState& window, const DisplayState& display, Canvas& canvas) {
  if (!window.PickPivotPending) return;
  // Every choice other than Pivot1Pivot2 gets the one-pivot text.
  const bool two = window.ReferenceChoice == static_cast<int>(Ref::Pivot1Pivot2);
  const auto& lines = two ? kTwoPivotPrompt : kOnePivotPrompt;
  canvas.SetFontColor(colors::kRed);
  canvas.SetFontBold(true);
  for (std::size_t i = 0; i < lines.size(); ++i)
    TextAt(display, canvas, kPromptX, kPromptY[i], std::string(lines[i]));
  // Colour and weight are put back to black and plain, so that text drawn after the prompts does
  // not inherit them.
  canvas.SetFontColor(colors::kBlack);
  canvas.SetFontBold(false);
}

void DrawRefPoints(const Workspace& ws, Canvas& canvas) {
  if (!ws.measure.RefPtsOn) return;
  // Point 2 goes first, so that point 1 lies on top where the crosses or labels overlap.
  DrawRefPoint(ws, canvas, 2, kPoint2VertY, kPoint2HorzY);
  DrawRefPoint(ws, canvas, 1, kPoint1VertY, kPoint1HorzY);
  const double h1 = ws.pivots.H[kRefPoint1], v1 = ws.pivots.V[kRefPoint1];
  const double h2 = ws.pivots.H[kRefPoint2], v2 = ws.pivots.V[kRefPoint2];
  // The differences keep their sign, point 1 minus point 2: heights of 2 and 5 read -3.000. The
  // distance below them has no sign.
  TextAt(ws.display, canvas, kDiffX, kPoint1VertY, Reading(v1 - v2));
  TextAt(ws.display, canvas, kDiffX, kPoint1HorzY, Reading(h1 - h2));
  TextAt(ws.display, canvas, kDiffCaptionX, kPoint2VertY, "Pt1-Pt2");
  TextAt(ws.display, canvas, kDistanceReadingX, kPoint2HorzY,
         Reading(std::hypot(h1 - h2, v1 - v2)));
}

}  // namespace gearsim
