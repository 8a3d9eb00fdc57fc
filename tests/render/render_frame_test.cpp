// RenderFrame and the drawing-table interpreter on a RecordingCanvas: frame order, pens and
// pivots of characteristic steps of both gears, captions, screen data and cut-off readings.
#include "render/render_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/angles.h"
#include "model/presentation.h"
#include "render/gear_drawing.h"
#include "render/screen_data.h"
#include "support/recording_canvas.h"

namespace gearsim {
namespace {

using testing::Call;
using testing::Op;
using testing::RecordingCanvas;

struct Frame {
  explicit Frame(std::string_view key) : gear(MakeGear(key)), ws(*gear) {
    StartUp(ws);
    SolveAndMap(ws);
  }
  void Render() {
    canvas.Clear();
    captions = FrameCaptions{};
    captions.date = "22.12.2026";
    captions.time = "02:12:11";
    RunFrame(ws, FrameStateOf(ws), canvas, captions);
  }
  const Call* TextAt(int x, int y) const {
    for (const Call& c : canvas.calls())
      if (c.op == Op::Text && c.args[0] == x && c.args[1] == y) return &c;
    return nullptr;
  }
  std::string TextOrEmpty(int x, int y) const {
    const Call* c = TextAt(x, y);
    return c == nullptr ? std::string("<none>") : c->text;
  }
  bool HasSegment(int a, int b, Rgb color) const {
    const PivotTable& p = ws.pivots;
    for (const auto& s : canvas.Segments())
      if (s.x1 == p.X[a] && s.y1 == p.Y[a] && s.x2 == p.X[b] && s.y2 == p.Y[b] && s.color == color)
        return true;
    return false;
  }
  std::unique_ptr<GearModel> gear;
  Workspace ws;
  RecordingCanvas canvas;
  FrameCaptions captions;
};

std::vector<int> Box(const Workspace& ws, int pivot, double r) {
  const ScreenPoint a =
      MapToScreen(ws.view.current, ws.pivots.H[pivot] - r, ws.pivots.V[pivot] - r);
  const ScreenPoint b =
      MapToScreen(ws.view.current, ws.pivots.H[pivot] + r, ws.pivots.V[pivot] + r);
  return {a.x, a.y, b.x, b.y};
}

// --- The interpreter on a hand-made table -------------------------------------------------

TEST(DrawGearSteps, DrawsEachPrimitiveFromItsPivotsAndSkipsBadIndices) {
  auto gear = MakeGear("corvane");
  Workspace ws(*gear);
  StartUp(ws);
  ws.view.current = {10, 100, 200};
  for (int i = 0; i < 8; ++i) {
    ws.pivots.H[i] = static_cast<float>(i);
    ws.pivots.V[i] = static_cast<float>(-i);
    ws.pivots.X[i] = 100 + 10 * i;
    ws.pivots.Y[i] = 200 + 10 * i;
  }
  ws.outline.fixed[3] = {7, 8};
  ws.outline.fixed[4] = {9, 10};
  ws.outline.moving[2] = {50, 60};
  SetDimension(ws, chain::kDriverDia, 2.0f);

  using namespace draw;
  // clang-format off
  const DrawStep table[] = {
      draw::Run(colors::kRed, {1, 2, 3}),
      Circles(colors::kBlue, {0.5f, 1}, {4, 99}),  // 99 is not a pivot: skipped
      LargeCrosses(colors::kLime, {5}),
      SmallCrosses(colors::kLime, {5}),
      FixedRun(colors::kGray, {3, 4, 80, 3}, {1, 1}),  // raised by round(2 * 10) pixels
      PivotToMoving(colors::kBlack, 6, 2),
      ReverseRod(colors::kBlack, 7, 1),
      DottedRun(colors::kRed, {1, 2}),
      draw::Run(colors::kRed, {2, -3, 3}),
  };
  // clang-format on
  RecordingCanvas canvas;
  DrawGearSteps(ws, canvas, table);

  struct Expect {
    Op op;
    std::vector<int> args;
    Rgb pen;
    PenStyle style = PenStyle::Solid;
  };
  // clang-format off
  const Expect expected[] = {
      {Op::MoveTo, {110, 210}, colors::kRed},
      {Op::LineTo, {120, 220}, colors::kRed},
      {Op::LineTo, {130, 230}, colors::kRed},
      // Circle radius 1 on (4, -4): box from map(3, -5) to map(5, -3).
      {Op::Ellipse, {130, 250, 150, 230}, colors::kBlue},
      {Op::MoveTo, {155, 255}, colors::kLime},
      {Op::LineTo, {144, 244}, colors::kLime},
      {Op::MoveTo, {155, 245}, colors::kLime},
      {Op::LineTo, {144, 256}, colors::kLime},
      {Op::MoveTo, {151, 251}, colors::kLime},
      {Op::LineTo, {148, 248}, colors::kLime},
      {Op::MoveTo, {151, 249}, colors::kLime},
      {Op::LineTo, {148, 252}, colors::kLime},
      {Op::MoveTo, {7, -12}, colors::kGray},
      {Op::LineTo, {9, -10}, colors::kGray},
      {Op::MoveTo, {7, -12}, colors::kGray},  // the bad index 80 breaks the run
      {Op::MoveTo, {160, 260}, colors::kBlack},
      {Op::LineTo, {50, 60}, colors::kBlack},
      {Op::MoveTo, {170, 270}, colors::kBlack},
      {Op::LineTo, {110, 270}, colors::kBlack},
      {Op::MoveTo, {110, 210}, colors::kRed, PenStyle::Dot},
      {Op::LineTo, {120, 220}, colors::kRed, PenStyle::Dot},
      {Op::MoveTo, {120, 220}, colors::kRed},
      {Op::MoveTo, {130, 230}, colors::kRed},
  };
  // clang-format on
  ASSERT_EQ(canvas.calls().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Call& c = canvas.calls()[i];
    EXPECT_EQ(c.op, expected[i].op) << i;
    EXPECT_EQ(c.args, expected[i].args) << i;
    EXPECT_EQ(c.penColor, expected[i].pen) << i;
    EXPECT_EQ(c.penStyle, expected[i].style) << i;
  }
}

TEST(LinkArcGeometry, EndsLieOnTheLinkCircleEitherSideOfThePivot) {
  // Link pivot on the circle, centre straight ahead turned by the link angle, as the solvers
  // place it; a large scale keeps the rounding small.
  const ViewTransform view{1000, 5000, 5000};
  const double r = 3.375, angle = 0.2, hp = 1.0, vp = 2.0;
  const double hc = hp + std::cos(angle) * r, vc = vp - std::sin(angle) * r;
  const LinkArcPoints a = LinkArcGeometry(view, hc, vc, hp, vp, angle, r);
  const ScreenPoint c = MapToScreen(view, hc, vc);
  const ScreenPoint p = MapToScreen(view, hp, vp);
  for (ScreenPoint q : {a.start, a.end}) {
    EXPECT_NEAR(std::hypot(q.x - c.x, q.y - c.y), r * 1000, 1.5);
    // 0.26 rad of the circle from the pivot: chord 2 r sin(0.13).
    EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), 2 * r * std::sin(0.13) * 1000, 1.5);
  }
  EXPECT_LT(a.start.y, p.y);  // the start above the pivot on screen, the end below
  EXPECT_GT(a.end.y, p.y);
  EXPECT_EQ(a.boxA, MapToScreen(view, hc - r, vc - r));
  EXPECT_EQ(a.boxB, MapToScreen(view, hc + r, vc + r));
}

TEST(CounterweightGeometry, TurnsWithTheDriverAndSpansTheLeftHalfAtZero) {
  const ViewTransform view{20, 300, 400};
  const CounterweightPoints w = CounterweightGeometry(view, 0, 10, 0, 0);
  EXPECT_EQ(w.boxA, (ScreenPoint{230, 470}));
  EXPECT_EQ(w.boxB, (ScreenPoint{370, 330}));
  // Rays at 250° and 110° clockwise from +x on screen: up-left and down-left of the axle.
  EXPECT_EQ(w.start, (ScreenPoint{232, 212}));
  EXPECT_EQ(w.end, (ScreenPoint{232, 588}));
  // Raised and turned back: the left wheel at 90° with a 90° crank is the right wheel at 0°
  // moved up.
  const CounterweightPoints l = CounterweightGeometry(view, 90, 10, 5, 90);
  EXPECT_EQ(l.start, (ScreenPoint{w.start.x, w.start.y - 100}));
  EXPECT_EQ(l.boxA, (ScreenPoint{230, 370}));
}

// The interpreter skips an index outside the tables, so a mistyped pivot or outline point would
// silently drop a rod from the picture. On the nominal gear every step of both gears' tables
// must draw in full: one stroke per pivot of a run, one ellipse per circle, two per cross.
TEST(GearTables, EveryStepOfBothGearsDrawsInFull) {
  for (std::string_view key : {"corvane", "halvorn"}) {
    Frame f(key);
    for (const GearDrawing& gear : f.ws.gear->Presentation().frame.gears) {
      for (std::size_t i = 0; i < gear.steps.size(); ++i) {
        const DrawStep& s = gear.steps[i];
        int moves = 0, strokes = 0;
        switch (s.prim) {
          case DrawPrim::LineRun:
          case DrawPrim::FixedRun:
          case DrawPrim::MovingRun:
            moves = 1;
            strokes = s.count - 1;
            break;
          case DrawPrim::Circles: strokes = s.count; break;
          case DrawPrim::LargeCrosses:
          case DrawPrim::SmallCrosses: moves = strokes = 2 * s.count; break;
          case DrawPrim::PivotToMoving:
          case DrawPrim::MovingToPivot:
          case DrawPrim::ReverseRod:
          case DrawPrim::LinkArm: moves = strokes = 1; break;
          case DrawPrim::LinkArc:
          case DrawPrim::Counterweight: strokes = 1; break;
          case DrawPrim::RevArmPivot: break;
        }
        f.canvas.Clear();
        DrawGearSteps(f.ws, f.canvas, gear.steps.subspan(i, 1));
        int gotMoves = 0, gotStrokes = 0;
        for (const Call& c : f.canvas.calls()) {
          if (c.op == Op::MoveTo)
            ++gotMoves;
          else if (c.op == Op::LineTo || c.op == Op::Ellipse || c.op == Op::Arc)
            ++gotStrokes;
        }
        EXPECT_EQ(gotMoves, moves) << key << " step " << i;
        EXPECT_EQ(gotStrokes, strokes) << key << " step " << i;
      }
    }
  }
}

// --- RenderFrame ---------------------------------------------------------------------------

TEST(RenderFrame, ChainFrameDrawsGearsThenScreenDataInOrder) {
  Frame f("corvane");
  f.Render();
  const auto& calls = f.canvas.calls();
  ASSERT_FALSE(calls.empty());
  // The driving wheel is the first thing drawn, black, in the frame's pen width.
  EXPECT_EQ(calls[0].op, Op::Ellipse);
  EXPECT_EQ(calls[0].args,
            Box(f.ws, chain::kDriverAxle, GetDimension(f.ws, chain::kDriverDia) / 2));
  EXPECT_EQ(calls[0].penColor, colors::kBlack);
  EXPECT_EQ(calls[1].op, Op::Arc);  // counterweight

  // The gear drawing with the screen data off is exactly the start of the full frame; the
  // screen data block follows it, opening with the bar labels.
  Frame off("corvane");
  off.ws.display.ScreenDataOn = false;
  off.Render();
  const auto& gearCalls = off.canvas.calls();
  ASSERT_LT(gearCalls.size(), calls.size());
  for (std::size_t i = 0; i < gearCalls.size(); ++i) {
    EXPECT_EQ(calls[i].op, gearCalls[i].op) << i;
    EXPECT_EQ(calls[i].args, gearCalls[i].args) << i;
  }
  EXPECT_EQ(calls[gearCalls.size()].text, "Pan Vert");
  // The cut-off rows come after the panel.
  auto panelEnd =
      std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.text == "ExpLkAng"; });
  auto cutOffs =
      std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.text == "FrontCO% "; });
  EXPECT_LT(panelEnd, cutOffs);

  // Characteristic steps: the main rod red (last of the right gear), the expansion link arm
  // red, the valve link fuchsia, the centre radius rod blue, the left union link lime; the
  // reverse rod black from the reverse arm's end level to the axle's x.
  EXPECT_TRUE(f.HasSegment(chain::kRightCrankPin, chain::kRightCrosshead, colors::kRed));
  EXPECT_TRUE(f.HasSegment(chain::kRightLinkPivot, chain::kRightLinkTail, colors::kRed));
  EXPECT_TRUE(f.HasSegment(chain::kRightRockerUpper, chain::kRightValveDrive, colors::kFuchsia));
  EXPECT_TRUE(f.HasSegment(chain::kCentLeverTop, chain::kCentRadiusRodTail, colors::kBlue));
  EXPECT_TRUE(f.HasSegment(chain::kLeftEccRodLowEnd, chain::kLeftLeverFoot, colors::kLime));
  const PivotTable& p = f.ws.pivots;
  const auto segs = f.canvas.Segments();
  EXPECT_TRUE(std::any_of(segs.begin(), segs.end(), [&](const auto& s) {
    return s.x1 == p.X[chain::kReverseArmEnd] && s.y1 == p.Y[chain::kReverseArmEnd] &&
           s.x2 == p.X[chain::kDriverAxle] && s.y2 == p.Y[chain::kReverseArmEnd] &&
           s.color == colors::kBlack;
  }));
  // Three link arcs and the counterweight, all red but the counterweight.
  int arcs = 0;
  for (const Call& c : calls)
    if (c.op == Op::Arc) ++arcs;
  EXPECT_EQ(arcs, 4);
}

TEST(RenderFrame, ShownFlagsAndLineWidthGovernTheGearDrawing) {
  Frame f("corvane");
  f.ws.display.LineWidth = 2;
  f.Render();
  for (const Call& c : f.canvas.calls()) EXPECT_EQ(c.penWidth, 2);

  f.ws.display.RightGearShown = false;
  f.Render();
  EXPECT_FALSE(f.HasSegment(chain::kRightCrankPin, chain::kRightCrosshead, colors::kRed));
  EXPECT_TRUE(
      f.HasSegment(chain::kCentCrankPin, chain::kCentCrosshead, colors::kRed));  // centre main rod

  f.ws.display.CentGearShown = false;
  f.ws.display.LeftGearShown = false;
  f.Render();
  EXPECT_TRUE(std::all_of(f.canvas.calls().begin(), f.canvas.calls().end(),
                          [](const Call& c) { return c.op == Op::Text; }));

  f.ws.display.ScreenDataOn = false;
  f.Render();
  EXPECT_TRUE(f.canvas.calls().empty());
  EXPECT_FALSE(f.captions.main.empty());  // captions are set whatever is shown
}

TEST(RenderFrame, CaptionsCarryTheHeadAndTheCommonTail) {
  Frame chain("corvane");
  chain.Render();
  const std::string tail = "Nominal     22.12.2026   02:12:11   Version 2.7";
  EXPECT_EQ(chain.captions.main, "Corvane Outside Admission            " + tail);
  EXPECT_EQ(chain.captions.sine, "Corvane Outside Admission      Sine Diagram    " + tail);
  EXPECT_EQ(chain.captions.port, "Corvane Outside Admission      Port Open/Closed    " + tail);
  EXPECT_EQ(chain.captions.dataTable, "Corvane Outside Admission  Data Table " + tail);

  Frame conj("halvorn");
  conj.ws.DataSetName = "Test1";
  conj.Render();
  EXPECT_EQ(conj.captions.main,
            "HALVORN Inside Admission            Test1     22.12.2026   02:12:11   Version 2.7");
  const std::string conjTail = "Test1     22.12.2026   02:12:11   Version 2.7";
  EXPECT_EQ(conj.captions.steam, "HALVORN Inside Admission      Steam Diagram    " + conjTail);
  EXPECT_EQ(conj.captions.oval, "HALVORN Inside Admission      Oval Diagram    " + conjTail);
}

TEST(RenderFrame, ScreenDataShowsRunValuesAndCylinderColumns) {
  Frame f("corvane");
  f.ws.run.RevArmPos = -1.25f;
  f.ws.run.DriverAngle = 123.456f;
  f.ws.run.SelectedStep = 0.05f;
  f.ws.valves.cyl[kRightCyl] = {320, 0.1234f, -0.5f, 12.3456f, -0.0004f};
  f.ws.valves.cyl[kLeftCyl].PistonPos = 640;
  f.ws.out.CentValveTravel = -1.0625f;
  f.ws.out.LeftLinkAngle = static_cast<float>(kPi / 6);  // 30 degrees
  f.Render();

  EXPECT_EQ(f.TextOrEmpty(459, 25), "Rev Arm -1.250  ");
  EXPECT_EQ(f.TextOrEmpty(459, 39), "Driv Ang 123.46  ");
  EXPECT_EQ(f.TextOrEmpty(459, 53), "Step Ang  0.05  ");
  EXPECT_EQ(f.TextOrEmpty(550, 25), "Cylinder     Left     Center    Right ");
  EXPECT_EQ(f.TextOrEmpty(545, 37), "Piston % ");
  EXPECT_EQ(f.TextOrEmpty(676, 37), " 50.00");
  EXPECT_EQ(f.TextOrEmpty(676, 61), "  0.123");
  EXPECT_EQ(f.TextOrEmpty(676, 73), " -0.500");
  EXPECT_EQ(f.TextOrEmpty(676, 85), " 12.346");
  EXPECT_EQ(f.TextOrEmpty(676, 97), "  0.000");  // rounds to zero: no sign
  EXPECT_EQ(f.TextOrEmpty(636, 49), " -1.063");  // an exact half rounds away from zero
  EXPECT_EQ(f.TextOrEmpty(596, 37), "100.00");
  EXPECT_EQ(f.TextOrEmpty(596, 109), "  30.00");
  EXPECT_EQ(f.TextAt(644, 109), nullptr);

  // The large font moves every text by its factors.
  f.ws.display.FontScaleX = 1.27f;
  f.ws.display.FontScaleY = 1.22f;
  f.Render();
  EXPECT_EQ(f.TextOrEmpty(698, 31), "Cylinder     Left     Center    Right ");  // 550, 25
  EXPECT_EQ(f.TextOrEmpty(859, 45), " 50.00");                                  // 676, 37
  // ... and draws every text of the frame in letters scaled by the same factors.
  for (const testing::Call& t : f.canvas.Texts()) {
    EXPECT_FLOAT_EQ(t.fontScaleX, 1.27f) << t.text;
    EXPECT_FLOAT_EQ(t.fontScaleY, 1.22f) << t.text;
  }
}

TEST(RenderFrame, ConjugatedCentreHasNoLinkAngle) {
  Frame f("halvorn");
  f.Render();
  EXPECT_EQ(f.TextOrEmpty(644, 109), "------");
  EXPECT_EQ(f.TextAt(636, 109), nullptr);
  EXPECT_NE(f.TextAt(676, 109), nullptr);
  EXPECT_NE(f.TextAt(596, 109), nullptr);
}

TEST(RenderFrame, ConjugatedGearDrawsItsLeversAndRaisedLeftCylinder) {
  Frame f("halvorn");
  f.ws.run.RevArmPos = 3.5f;
  f.Render();
  // The reverse arm's pivot follows RevArmPos before its marker is drawn.
  EXPECT_FLOAT_EQ(f.ws.pivots.H[conjugated::kReachRodEnd], 3.5f);
  const auto& calls = f.canvas.calls();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
    return c.op == Op::Ellipse && c.args == Box(f.ws, conjugated::kReachRodEnd,
                                                0.02 * GetDimension(f.ws, conjugated::kDriverDia));
  }));

  EXPECT_TRUE(f.HasSegment(conjugated::kRightCrosshead, conjugated::kRightDropLinkEnd,
                           colors::kAqua));  // drop link
  EXPECT_TRUE(f.HasSegment(conjugated::kLever11Left, conjugated::kLever11Right,
                           colors::kBlue));  // 1:1 lever
  EXPECT_TRUE(f.HasSegment(conjugated::kLever12LongEnd, conjugated::kLever11Centre,
                           colors::kLime));  // 1:2 lever
  // The long link's middle stretch is the one dotted line; the pen is solid again after it.
  const PivotTable& p = f.ws.pivots;
  auto dotted = std::find_if(calls.begin(), calls.end(),
                             [](const Call& c) { return c.penStyle == PenStyle::Dot; });
  ASSERT_NE(dotted, calls.end());
  EXPECT_EQ(dotted->op, Op::MoveTo);
  EXPECT_EQ(dotted->args,
            (std::vector<int>{p.X[conjugated::kLongLinkUpper], p.Y[conjugated::kLongLinkUpper]}));
  EXPECT_EQ((dotted + 1)->args,
            (std::vector<int>{p.X[conjugated::kLongLinkLower], p.Y[conjugated::kLongLinkLower]}));
  EXPECT_EQ((dotted + 2)->penStyle, PenStyle::Solid);

  // Each link's lower arm runs from its link arc's end point to its eccentric rod's pin.
  std::vector<const Call*> arcs;
  for (const Call& c : calls)
    if (c.op == Op::Arc && c.penColor == colors::kRed) arcs.push_back(&c);
  ASSERT_EQ(arcs.size(), 2u);
  const auto segs = f.canvas.Segments();
  for (auto [arc, pin] : {std::pair<const Call*, int>{arcs[0], conjugated::kRightEccRodEnd},
                          std::pair<const Call*, int>{arcs[1], conjugated::kLeftEccRodEnd}}) {
    EXPECT_TRUE(std::any_of(segs.begin(), segs.end(), [&](const auto& s) {
      return s.x1 == arc->args[6] && s.y1 == arc->args[7] && s.x2 == p.X[pin] && s.y2 == p.Y[pin] &&
             s.color == colors::kRed;
    })) << pin;
  }

  // The left cylinder is the outside outline again, raised by RightValveToLeftValve.
  const int raise = RoundToScreen(GetDimension(f.ws, conjugated::kRightValveToLeftValve) *
                                  f.ws.view.current.ViewScale);
  ASSERT_NE(raise, 0);
  const ScreenPoint f0 = f.ws.outline.fixed[0];
  int starts = 0, raisedStarts = 0;
  for (const Call& c : calls) {
    if (c.op != Op::MoveTo || c.penColor != colors::kGray) continue;
    if (c.args == std::vector<int>{f0.x, f0.y}) ++starts;
    if (c.args == std::vector<int>{f0.x, f0.y - raise}) ++raisedStarts;
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(raisedStarts, 1);
}

TEST(RenderFrame, CutOffReadingAfterAnAdmissionCloses) {
  Frame f("corvane");
  ValveRecord& right = f.ws.valves.cyl[kRightCyl];
  f.ws.run.StepAngle = 10;
  right = {100, 0.1f, 0, 0.3f, 0};
  f.Render();
  EXPECT_EQ(f.TextAt(684, 121), nullptr);  // nothing closed yet

  // Front closes between piston 100 (+0.1) and 120 (-0.1): at 110, 17.1875 % of the stroke.
  // The rear closes in the same frame, interpolated from the front's 110: from +0.3 to -0.1 it
  // crosses at 110 + 10 * 0.75 = 117.5, (640 - 117.5) / 6.4 = 81.6 % from the back.
  right = {120, -0.1f, 0, -0.1f, 0};
  f.Render();
  EXPECT_EQ(f.TextOrEmpty(684, 121), " 17.2");
  EXPECT_EQ(f.TextOrEmpty(684, 133), " 81.6");
  EXPECT_EQ(f.ws.display.CutOffHold[CutOffSlot(kRightCyl, false)], 39);  // round(400/10.1) - 1
  EXPECT_FLOAT_EQ(f.ws.display.PrevPistonPos[kRightCyl], 120);

  // Held for 40 frames in all, then gone.
  for (int i = 0; i < 39; ++i) f.Render();
  EXPECT_EQ(f.ws.display.CutOffHold[CutOffSlot(kRightCyl, false)], 0);
  f.Render();
  EXPECT_EQ(f.TextAt(684, 121), nullptr);

  // A wild piston position gives a wild reading (1.5625e19 %), shown as that number in a form
  // that keeps to its column rather than as its first ten digits.
  right = {1e20f, 1, 0, 0, 0};
  f.Render();
  right = {1e20f, -1, 0, 0, 0};
  f.Render();
  EXPECT_EQ(f.ws.display.CutOffText[CutOffSlot(kRightCyl, false)], "2e+19");

  // Stopped, or at steps of 23° and more, the reading is taken but not shown or counted down.
  for (float step : {0.0f, 23.0f}) {
    f.ws.run.StepAngle = step;
    right = {200, 0.2f, 0, 0, 0};
    f.Render();
    right = {210, -0.2f, 0, 0, 0};
    f.Render();
    EXPECT_EQ(f.TextAt(684, 121), nullptr) << step;
    EXPECT_EQ(f.ws.display.CutOffText[CutOffSlot(kRightCyl, false)], " 32.0") << step;
    EXPECT_EQ(f.ws.display.CutOffHold[CutOffSlot(kRightCyl, false)],
              static_cast<int>(std::nearbyint(400 / (0.1 + step))))
        << step;
  }
}

// Both gears in full forward gear, turned through two revolutions as the window does: every
// cylinder end shows a cut-off reading, a share of the stroke.
TEST(RenderFrame, RunningGearsReadACutOffAtEveryCylinderEnd) {
  for (const char* key : {"corvane", "halvorn"}) {
    Frame f(key);
    const float norm = GetDimension(f.ws, f.gear->RevArmToCentNormId());
    f.ws.run.RevArmPos = f.ws.run.RevArmCentre + static_cast<float>(f.gear->ForwardSense()) * norm;
    for (int tick = 0; tick < 72; ++tick) {
      SolveAndMap(f.ws);
      f.Render();
      f.ws.run.DriverAngle += f.ws.run.StepAngle;
      if (f.ws.run.DriverAngle > 360.1f) f.ws.run.DriverAngle -= 360;
    }
    for (int slot = 0; slot < 6; ++slot) {
      const std::string& text = f.ws.display.CutOffText[static_cast<std::size_t>(slot)];
      ASSERT_FALSE(text.empty()) << key << " slot " << slot;
      const double percent = std::stod(text);
      EXPECT_GT(percent, 50) << key << " slot " << slot;  // full gear admits for most of the stroke
      EXPECT_LT(percent, 95) << key << " slot " << slot;
    }
  }
}

// The screen data's value columns are 40 pixels apart: a gigantic figure (a dimension typed as
// 1e42 is kept as the largest float) is shown in a form that fits, not over its neighbours.
TEST(ScreenData, GiganticValuesFitTheirColumns) {
  const auto gear = MakeGear("corvane");
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  for (ValveRecord& v : ws->valves.cyl) v.FrontSteam = v.PistonPos = 3.4028235e38f;
  ws->out.RightValveTravel = -3.4028235e38f;
  ws->run.RevArmPos = 3.4028235e38f;
  testing::RecordingCanvas canvas;
  DrawScreenData(*ws, canvas);
  bool sawExponent = false;
  for (const auto& t : canvas.Texts()) {
    if (t.args[0] < 590) continue;  // the labels and the run values left of the columns
    EXPECT_LE(t.text.size(), 8u) << t.text;
    sawExponent = sawExponent || t.text.find("e+38") != std::string::npos;
  }
  EXPECT_TRUE(sawExponent);
  for (const auto& t : canvas.Texts()) {
    if (t.text.rfind("Rev Arm ", 0) != 0) continue;
    EXPECT_LE(t.text.size(), 8u + 7u + 2u) << t.text;
  }
}

}  // namespace
}  // namespace gearsim
