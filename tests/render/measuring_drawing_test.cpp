// The measuring tools in the frame: lines and circles (also as a data file may hold them), the
// pivot data list, the pick prompts and the reference points, on a RecordingCanvas.
#include "render/measuring_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "gears/chain/chain_ids.h"
#include "gears/gear_catalog.h"
#include "io/data_set.h"
#include "model/text_format.h"
#include "render/render_frame.h"
#include "support/recording_canvas.h"

namespace gearsim {
namespace {

using testing::Op;
using testing::RecordingCanvas;

// Common setup: a started gear, solved and mapped once, so the pivot table already holds matching
// model (H, V) and pixel (X, Y) positions. Tests then edit the workspace and call a drawing
// function directly. Nothing solves again in between, so pivot values written by hand stay as
// written.
struct Scene {
  Scene() : gear(MakeGear("corvane")), ws(std::make_unique<Workspace>(*gear)) {
    StartUp(*ws);
    SolveAndMap(*ws);
  }
  // Entries are numbered from 1, as the loops from 1 to kOverlayEntryCount rely on.
  OverlayEntry& Entry(int k) { return ws->overlay.Entry(k); }
  // Expected pixels go through the view the drawing uses, so most checks hold no fixed screen
  // coordinates.
  ScreenPoint S(double h, double v) const { return MapToScreen(ws->view.current, h, v); }
  int Count(Op op) const {
    int n = 0;
    for (const testing::Call& c : canvas.calls()) n += c.op == op ? 1 : 0;
    return n;
  }

  // Must stay declared before ws: members are initialised in this order, and the workspace is
  // built from *gear.
  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;
  RecordingCanvas canvas;
};

// Builds a straight line (Kind 0). The reference says what the points are measured from: 0 the
// model's origin, 1 both from the first pivot, 2 only the first from a pivot, 3 each from its own
// pivot. Callers set the pivot indices afterwards. The colour is a number with red in the lowest
// byte, so 255 is red and 16711680 blue.
OverlayEntry Line(float h1, float v1, float h2, float v2, float reference, float colour = 255) {
  OverlayEntry e;
  e.Point1Horz = h1;
  e.Point1Vert = v1;
  e.Point2Horz = h2;
  e.Point2Vert = v2;
  e.Kind = 0;
  e.Colour = colour;
  e.Reference = reference;
  return e;
}

TEST(LinesOverlay, AbsoluteLineAndCircleAtTheirModelPoints) {
  Scene s;
  s.Entry(1) = Line(1, 2, 4, 6, 0, 0);
  // For a circle the second point's horizontal value is the radius, here 5. The 6 has no effect:
  // the distance between the two points would be about 5.66, and the box below does not fit that.
  OverlayEntry circle = Line(1, 2, 5, 6, 0, 16711680);
  circle.Kind = 1;
  s.Entry(2) = circle;
  DrawLinesOverlay(*s.ws, s.canvas);
  const auto segments = s.canvas.Segments();
  // The circle must add no line segment of its own.
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].x1, s.S(1, 2).x);
  EXPECT_EQ(segments[0].y1, s.S(1, 2).y);
  EXPECT_EQ(segments[0].x2, s.S(4, 6).x);
  EXPECT_EQ(segments[0].y2, s.S(4, 6).y);
  EXPECT_EQ(segments[0].color, colors::kBlack);
  // Centre (1, 2), radius 5, in the box the scale gives: 22 pixels a unit from (110, 350).
  const testing::Call* e = nullptr;
  for (const testing::Call& c : s.canvas.calls())
    if (c.op == Op::Ellipse) e = &c;
  ASSERT_NE(e, nullptr);
  // Left is 110 + 22 * (1 - 5) and right 110 + 22 * (1 + 5); top is 350 - 22 * (2 + 5) and bottom
  // 350 - 22 * (2 - 5), as screen y grows downwards. Right and bottom are one pixel further out.
  EXPECT_EQ(e->args, (std::vector<int>{110 - 88, 350 - 154, 110 + 132 + 1, 350 + 66 + 1}));
  EXPECT_EQ(e->penColor, colors::kBlue);
}

TEST(LinesOverlay, AnchoredLineFollowsItsPivot) {
  Scene s;
  constexpr int kAnchor = 2;
  s.Entry(1) = Line(0.5f, 0, 2, 1, 1);
  s.Entry(1).RefPivot1Index = kAnchor;
  // Only H and V are changed and nothing is mapped again, so the line must be worked out from the
  // model position, not from the pivot's stored pixels. The first end is then at 0.5 + 3 = 3.5
  // across and 0 + 1 = 1 up.
  s.ws->pivots.H[kAnchor] = 3;
  s.ws->pivots.V[kAnchor] = 1;
  DrawLinesOverlay(*s.ws, s.canvas);
  const auto before = s.canvas.Segments().at(0);
  EXPECT_EQ(before.x1, s.S(3.5, 1).x);
  s.canvas.Clear();
  s.ws->pivots.H[kAnchor] += 0.5f;
  DrawLinesOverlay(*s.ws, s.canvas);
  const auto after = s.canvas.Segments().at(0);
  // Half a unit at 22 pixels a unit is a whole number of pixels, so rounding cannot shift the two
  // ends by different amounts.
  const double shift = 0.5 * s.ws->view.current.ViewScale;  // 11 pixels
  EXPECT_EQ(after.x1 - before.x1, shift);
  EXPECT_EQ(after.x2 - before.x2, shift);
  EXPECT_EQ(after.y1, before.y1);
}

TEST(LinesOverlay, HalfAndTwoPivotLinesMoveOnlyTheirAttachedEnds) {
  Scene s;
  using chain::kRightCrankPin, chain::kRightCrosshead;
  s.Entry(1) = Line(0, 0, 4, 6, 2);  // first end on the crank pin, second absolute
  s.Entry(1).RefPivot1Index = kRightCrankPin;
  s.Entry(2) = Line(0, 0, 0, 0, 3);  // from the crank pin to the crosshead
  // With both offsets zero, the ends lie exactly on the two pivots and can be compared with their
  // mapped pixels.
  s.Entry(2).RefPivot1Index = kRightCrankPin;
  s.Entry(2).RefPivot2Index = kRightCrosshead;
  DrawLinesOverlay(*s.ws, s.canvas);
  const auto seg = s.canvas.Segments();
  ASSERT_EQ(seg.size(), 2u);
  const PivotTable& t = s.ws->pivots;
  EXPECT_EQ(seg[0].x1, t.X[kRightCrankPin]);
  EXPECT_EQ(seg[0].x2, s.S(4, 6).x);
  EXPECT_EQ(seg[1].x1, t.X[kRightCrankPin]);
  EXPECT_EQ(seg[1].y2, t.Y[kRightCrosshead]);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits only.
struct BadEntry {
  const char* name;
  OverlayEntry entry;
};

// Takes the entry by value and returns the changed copy, so calls can be nested and the shared
// base entries stay as they are.
OverlayEntry With(OverlayEntry e, float OverlayEntry::*field, float value) {
  e.*field = value;
  return e;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// A drawable base entry; each row built on it spoils the value it is named after. Both bases must
// stay above kBad, since objects in one source file are initialised in the order they are defined
// and the table copies them.
const OverlayEntry kAnchored = With(Line(0, 0, 1, 1, 1), &OverlayEntry::RefPivot1Index, 2);
const OverlayEntry kCircle = With(Line(0, 0, 2, 0, 0), &OverlayEntry::Kind, 1);

// clang-format off
const BadEntry kBad[] = {
    {"Undefined",        OverlayEntry{}},
    {"KindOutside",      With(Line(0, 0, 1, 1, 0), &OverlayEntry::Kind, 2)},
    {"KindNaN",          With(Line(0, 0, 1, 1, 0), &OverlayEntry::Kind, kNaN)},
    {"ReferenceOutside", With(Line(0, 0, 1, 1, 0), &OverlayEntry::Reference, 4)},
    {"ReferenceHuge",    With(Line(0, 0, 1, 1, 0), &OverlayEntry::Reference, 1e30f)},
    {"AnchorPastTable",  With(kAnchored, &OverlayEntry::RefPivot1Index, 80)},
    {"AnchorNegative",   With(kAnchored, &OverlayEntry::RefPivot1Index, -1)},
    {"AnchorNaN",        With(kAnchored, &OverlayEntry::RefPivot1Index, kNaN)},
    {"AnchorHuge",       With(kAnchored, &OverlayEntry::RefPivot1Index, 3e9f)},
    {"SecondAnchorBad",  With(With(kAnchored, &OverlayEntry::Reference, 3), &OverlayEntry::RefPivot2Index, 500)},
    {"PointNaN",         With(Line(0, 0, 1, 1, 0), &OverlayEntry::Point2Vert, kNaN)},
    {"PointInfinite",    With(Line(0, 0, 1, 1, 0), &OverlayEntry::Point1Horz, kInf)},
    {"RadiusNaN",        With(kCircle, &OverlayEntry::Point2Horz, kNaN)},
    {"RadiusNegative",   With(kCircle, &OverlayEntry::Point2Horz, -2)},
    {"RadiusHuge",       With(kCircle, &OverlayEntry::Point2Horz, 1e30f)},
    {"RadiusInfinite",   With(kCircle, &OverlayEntry::Point2Horz, kInf)},
    {"CentreHuge",       With(kCircle, &OverlayEntry::Point1Vert, 3e38f)},
    {"CircleOnTwoPivots", With(kCircle, &OverlayEntry::Reference, 3)},
};
// clang-format on

class BadEntries : public ::testing::TestWithParam<BadEntry> {};
INSTANTIATE_TEST_SUITE_P(Table, BadEntries, ::testing::ValuesIn(kBad),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(BadEntries, DrawNothing) {
  Scene s;
  // Fills every slot, so an entry that slips through anywhere in the list shows up in the counts.
  for (int k = 1; k <= kOverlayEntryCount; ++k) s.Entry(k) = GetParam().entry;
  DrawLinesOverlay(*s.ws, s.canvas);
  EXPECT_EQ(s.Count(Op::LineTo), 0);
  EXPECT_EQ(s.Count(Op::Ellipse), 0);
}

TEST(LinesOverlay, PenKeepsEntry20sColourAndBadColoursAreBlack) {
  Scene s;
  // 65535 is full red plus full green, hence yellow. The next two, a number beyond the 24 bits of
  // a colour and a NaN, must fall back to black.
  s.Entry(1) = Line(0, 0, 1, 1, 0, 65535);
  s.Entry(2) = Line(0, 0, 1, 1, 0, 1e9f);
  s.Entry(3) = Line(0, 0, 1, 1, 0, kNaN);
  s.Entry(20).Colour = 32768;  // not defined, yet it sets the pen
  DrawLinesOverlay(*s.ws, s.canvas);
  const auto seg = s.canvas.Segments();
  ASSERT_EQ(seg.size(), 3u);
  EXPECT_EQ(seg[0].color, colors::kYellow);
  EXPECT_EQ(seg[1].color, colors::kBlack);
  EXPECT_EQ(seg[2].color, colors::kBlack);
  // The reference points are drawn after the overlay with the pen it left.
  s.canvas.Clear();
  s.ws->measure.RefPtsOn = true;
  FrameCaptions captions;
  RunFrame(*s.ws, FrameStateOf(*s.ws), s.canvas, captions);
  const auto all = s.canvas.Segments();
  const PivotTable& t = s.ws->pivots;
  bool found = false;
  // Picks out the first reference point's upright stroke by its upper end, 10 pixels above the
  // point.
  for (const auto& g : all)
    if (g.x1 == t.X[kRefPoint1] && g.y1 == t.Y[kRefPoint1] - 10) {
      EXPECT_EQ(g.color, colors::kGreen);
      found = true;
    }
  // Without this the test would pass when no stroke matched and the colour was never compared.
  EXPECT_TRUE(found);
}

TEST(PivotDataList, RowsLabelsAndDistancesOfNeighbouringUsedSlots) {
  Scene s;
  s.ws->measure.PivotDataOn = true;
  PivotTable& t = s.ws->pivots;
  using chain::kRightCrankPin, chain::kRightCrosshead;
  // A slot holds the pivot's number as a float, which is how slot 5 can carry 1e9. That value has
  // to be rejected before it is used as an index.
  s.ws->pivotSlots.Slot(1) = {kRightCrankPin, 1};
  s.ws->pivotSlots.Slot(2) = {kRightCrosshead, 1};
  s.ws->pivotSlots.Slot(4) = {chain::kDriverAxle, 1};  // 3 is empty: no 2-3 or 3-4 distance
  s.ws->pivotSlots.Slot(5) = {1e9f, 1};                // names no pivot: no values, no 4-5 distance
  DrawPivotDataList(*s.ws, s.canvas);
  EXPECT_NE(s.canvas.FindText("    Pivot Data", 1, 128), nullptr);
  EXPECT_NE(s.canvas.FindText("No.  Vert     Horz", 1, 138), nullptr);
  const testing::Call* number = s.canvas.FindText("3", 3, 170);  // slot 2's pivot number
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->fontColor, colors::kRed);
  EXPECT_NE(s.canvas.FindText(FormatFixed(t.V[kRightCrankPin], 7, 3), 12, 150), nullptr);
  EXPECT_NE(s.canvas.FindText(FormatFixed(t.H[kRightCrankPin], 7, 3), 50, 150), nullptr);
  // The label beside the pivot on the drawing, in pixels.
  const testing::Call* label =
      s.canvas.FindText("1", t.X[kRightCrankPin] + 4, t.Y[kRightCrankPin] - 12);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->fontColor, colors::kRed);
  // The distance is in model units, from H and V, not in pixels.
  const double d12 = std::hypot(t.V[kRightCrankPin] - t.V[kRightCrosshead],
                                t.H[kRightCrankPin] - t.H[kRightCrosshead]);
  EXPECT_NE(s.canvas.FindText(FormatFixed(d12, 7, 3), 90, 155), nullptr);
  // Distances stand in the column at x = 90. Only slots 1 and 2 are neighbours that both name a
  // pivot, so exactly one is expected.
  int distances = 0;
  for (const testing::Call& c : s.canvas.Texts()) distances += c.args[0] == 90 ? 1 : 0;
  EXPECT_EQ(distances, 1);
}

// A gigantic pivot (a dimension typed as 1e42 is kept as the largest float) reads in exponent
// form within its column, not as forty digits over the next column.
TEST(PivotDataList, GiganticReadingsKeepToTheirColumns) {
  Scene s;
  s.ws->measure.PivotDataOn = true;
  s.ws->measure.RefPtsOn = true;
  PivotTable& t = s.ws->pivots;
  // The largest finite float. The distance to slot 2 is about this times the square root of 2,
  // 4.81e38, which a float cannot hold, so it has to be computed in double.
  constexpr float kHuge = 3.4028235e38f;
  t.V[chain::kRightCrankPin] = kHuge;
  t.H[chain::kRightCrankPin] = -kHuge;
  t.V[kRefPoint1] = -kHuge;
  s.ws->pivotSlots.Slot(1) = {chain::kRightCrankPin, 1};
  s.ws->pivotSlots.Slot(2) = {chain::kRightCrosshead, 1};
  DrawPivotDataList(*s.ws, s.canvas);
  DrawRefPoints(*s.ws, s.canvas);
  EXPECT_NE(s.canvas.FindText("3.40e+38", 12, 150), nullptr);
  // The minus sign costs one decimal, which keeps the text at eight characters like the positive
  // reading.
  EXPECT_NE(s.canvas.FindText("-3.4e+38", 50, 150), nullptr);
  EXPECT_NE(s.canvas.FindText("4.81e+38", 90, 155), nullptr);  // the distance to slot 2
  EXPECT_NE(s.canvas.FindText("Pt1V -3e+38", 143, 71), nullptr);
  EXPECT_NE(s.canvas.FindText("-3e+38", 210, 71), nullptr);  // V1 - V2
}

TEST(PickPrompts, OneOrTwoPivotTextsWhileAPickIsPending) {
  Scene s;
  // With no pick pending the canvas must stay untouched, without even a pen or font call recorded.
  DrawPickPrompts(s.ws->lines, s.ws->display, s.canvas);
  EXPECT_TRUE(s.canvas.calls().empty());
  s.ws->lines.PickPivotPending = true;
  s.ws->lines.ReferenceChoice = 1;
  s.ws->display.FontScaleY = 1.22f;
  DrawPickPrompts(s.ws->lines, s.ws->display, s.canvas);
  const testing::Call* first = s.canvas.FindText("STOP MOTION AND SELECT PIVOT 1", 10, 159);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->fontBold);
  EXPECT_EQ(first->fontColor, colors::kRed);
  EXPECT_NE(s.canvas.FindText("MOVE MOTION IF NECESSARY TO CLEAR PIVOT", 10, 190), nullptr);
  s.canvas.Clear();
  // Choice 3 ties the line to two pivots, so the prompt has to explain which mouse button picks
  // first.
  s.ws->lines.ReferenceChoice = 3;
  DrawPickPrompts(s.ws->lines, s.ws->display, s.canvas);
  EXPECT_NE(s.canvas.FindText("USE LEFT MOUSE BUTTON FIRST THEN RIGHT"), nullptr);
}

TEST(RefPoints, CrossesReadingsAndDistance) {
  Scene s;
  s.ws->measure.RefPtsOn = true;
  PivotTable& t = s.ws->pivots;
  // The points are chosen for a 3-4-5 triangle: 1 - (-3) = 4 vertically, 4 - 1 = 3 horizontally,
  // so the distance reads 5.
  t.H[kRefPoint1] = 4;
  t.V[kRefPoint1] = 1;
  t.H[kRefPoint2] = 1;
  t.V[kRefPoint2] = -3;
  // Brings X and Y in line with the new H and V. Otherwise the crosses would stand at the old
  // places while the readings gave the new ones.
  MapPivots(*s.ws);
  DrawRefPoints(*s.ws, s.canvas);
  EXPECT_NE(s.canvas.FindText("Pt1V  1.000", 143, 71), nullptr);
  EXPECT_NE(s.canvas.FindText("Pt1H  4.000", 143, 83), nullptr);
  EXPECT_NE(s.canvas.FindText("Pt2V -3.000", 143, 95), nullptr);
  EXPECT_NE(s.canvas.FindText(" 4.000", 210, 71), nullptr);  // V1 - V2
  EXPECT_NE(s.canvas.FindText(" 3.000", 210, 83), nullptr);  // H1 - H2
  EXPECT_NE(s.canvas.FindText("Pt1-Pt2", 207, 95), nullptr);
  EXPECT_NE(s.canvas.FindText(" 5.000", 209, 107), nullptr);
  EXPECT_NE(s.canvas.FindText("2", t.X[kRefPoint2] + 3, t.Y[kRefPoint2] - 17), nullptr);
  const auto seg = s.canvas.Segments();
  // Two strokes for each cross: the first two belong to point 2, the last two to point 1.
  ASSERT_EQ(seg.size(), 4u);
  EXPECT_EQ(seg[2].x1, t.X[kRefPoint1]);  // point 2 first, then point 1
  EXPECT_EQ(seg[3].x2, t.X[kRefPoint1] + 10);
}

}  // namespace
}  // namespace gearsim

namespace gearsim {
namespace {

// The same entries written to a data file and opened again: drawn, every frame, as nothing.
TEST(LinesOverlay, BadEntriesFromADataFileDrawNothing) {
  Scene written;
  // Deals the 18 rows out in turn and starts over, so entry 3 gets KindNaN and entry 19 gets
  // Undefined again. The NaN check on entry 3 below depends on this order.
  for (int k = 1; k <= kOverlayEntryCount; ++k)
    written.Entry(k) = kBad[static_cast<std::size_t>(k - 1) % std::size(kBad)].entry;
  const std::string path = ::testing::TempDir() + "measuring_drawing_bad_entries.dco";
  ASSERT_TRUE(SaveDataSet(*written.ws, path).ok);

  // A second workspace, so the entries drawn can only have come from the file.
  Scene opened;
  const LoadedDataFile loaded = LoadDataFile(*opened.gear, path);
  ASSERT_TRUE(loaded.ok) << loaded.error;
  OpenDataSet(*opened.ws, loaded.image, path);
  EXPECT_TRUE(std::isnan(opened.Entry(3).Kind));  // the file's values, bit for bit
  DrawLinesOverlay(*opened.ws, opened.canvas);
  EXPECT_EQ(opened.Count(Op::LineTo), 0);
  EXPECT_EQ(opened.Count(Op::Ellipse), 0);
  // A whole frame with the screen data, the reference points and the pivot list on.
  opened.ws->measure.RefPtsOn = true;
  opened.ws->measure.PivotDataOn = true;
  FrameCaptions captions;
  // Nothing is checked afterwards: the test is that a full frame gets to its end with these
  // entries loaded.
  RunFrame(*opened.ws, FrameStateOf(*opened.ws), opened.canvas, captions);
}

}  // namespace
}  // namespace gearsim
