// The steam diagram's phase machine and drawing, and the port diagram's event detection,
// joining of event lines, graphs and cycle schematic.
#include <gtest/gtest.h>

#include <cmath>

#include "diagrams/diagram_frame.h"
#include "diagrams/diagrams.h"
#include "diagrams/port_events.h"
#include "diagrams/steam_phase.h"
#include "fake_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "support/recording_canvas.h"

namespace gearsim {
namespace {

using testing::Call;
using testing::FakeGear;
using testing::RecordingCanvas;

struct PhaseCase {
  const char* what;
  CylinderEnd end;
  SteamEndState before;
  float x, xPrevious, steam, exhaust;
  char phase;
  float pressure;
  float steamAfter;
  char markArmed;
};

TEST(SteamPhase, StepTable) {
  const auto c4front = static_cast<float>(std::pow(310.0f / 301 + 0.3f, 4));
  const auto c4rear = static_cast<float>(std::pow((640.0f - 330) / (641 - 340) + 0.3f, 4));
  // clang-format off
  const PhaseCase cases[] = {
      {"exhaust decays by a fifteenth of the release pressure", CylinderEnd::Front,
       {100, 150, '1', '1'}, 600, 620, -0.1f, 0.1f, '1', 90, -0.1f, '1'},
      {"decay never below 5", CylinderEnd::Front, {8, 150, '1', '1'}, 600, 620, -0.1f, 0.1f, '1',
       5, -0.1f, '1'},
      {"exhaust closed: compression", CylinderEnd::Front, {10, 150, '1', '1'}, 300, 310, -0.1f,
       -0.1f, '2', 10 + c4front, -0.1f, '1'},
      {"rear compression measures from 640", CylinderEnd::Rear, {10, 150, '1', '1'}, 340, 330,
       -0.1f, -0.1f, '2', 10 + c4rear, -0.1f, '1'},
      {"steam opens in compression: admission, capped", CylinderEnd::Front, {50, 0, '2', '1'}, 5,
       10, 0.2f, -0.1f, '3', 303, 0.2f, '1'},
      {"compression ends when the piston leaves the dead centre", CylinderEnd::Front,
       {50, 0, '2', '1'}, 20, 10, -0.1f, -0.1f, '3', 50 + static_cast<float>(std::pow(10.0f / 21 + 0.3f, 4)), -0.1f,
       '1'},
      {"rear leaves its dead centre downwards", CylinderEnd::Rear, {50, 0, '2', '1'}, 600, 610,
       -0.1f, -0.1f, '3', 50 + static_cast<float>(std::pow(30.0f / 41 + 0.3f, 4)), -0.1f, '1'},
      {"a tiny opening admits as 0.005", CylinderEnd::Front, {100, 0, '3', '2'}, 55, 50, 0.001f,
       -0.1f, '3', 105, 0.005f, '1'},
      {"steam closed: expansion", CylinderEnd::Front, {200, 0, '3', '1'}, 150, 100, -0.01f,
       -0.1f, '4', 200 * 200.0f / 250 * 0.96f, -0.01f, '1'},
      {"rear expansion", CylinderEnd::Rear, {200, 0, '3', '1'}, 400, 500, -0.01f, -0.1f, '4',
       200 * 240.0f / 340 * 0.96f, -0.01f, '1'},
      {"exhaust opens: release", CylinderEnd::Front, {150, 0, '4', '1'}, 600, 590, -0.1f, 0.05f,
       '1', 140, -0.1f, '1'},
      {"steam reopens during expansion", CylinderEnd::Front, {100, 0, '4', '1'}, 200, 100, 0.1f,
       -0.1f, '3', 100 * 200.0f / 300 * 0.96f, 0.1f, '1'},
  };
  // clang-format on
  for (const PhaseCase& c : cases) {
    SteamEndState s = c.before;
    float steam = c.steam;
    SteamPhaseStep(c.end, s, c.x, c.xPrevious, steam, c.exhaust);
    EXPECT_EQ(s.Phase, c.phase) << c.what;
    EXPECT_NEAR(s.Pressure, c.pressure, 1e-3) << c.what;
    EXPECT_FLOAT_EQ(steam, c.steamAfter) << c.what;
    EXPECT_EQ(s.MarkArmed, c.markArmed) << c.what;
  }
}

struct Fixture : testing::DiagramScene {
  Fixture() : DiagramScene(1.1f, 33) {}
};

TEST(SteamDiagram, TurnsByTheOrientationAndPrintsTheCutOff) {
  Fixture f;
  f.ws.run.RevArmSet = {0, 1.0f, 0.8f};
  f.ws.diagrams.PositionCount = 2;
  f.gear.solves.clear();
  DrawSteamDiagram(f.ws, f.canvas);
  ASSERT_EQ(f.gear.solves.size(), 1u + 300u);
  // At the centre the chain-like orientation turns backwards from 96, below it forwards.
  EXPECT_EQ(f.gear.solves[1].driverAngle, 92);
  EXPECT_EQ(f.gear.solves[24].driverAngle, 0);
  EXPECT_EQ(f.gear.solves[25].driverAngle, 356);
  const float endOfFirst = f.gear.solves[150].driverAngle;
  EXPECT_EQ(f.gear.solves[151].driverAngle, WrapAngle(endOfFirst + 4));
  EXPECT_EQ(f.ws.run.DriverAngle, 33);
  EXPECT_EQ(f.ws.run.RevArmPos, 1.1f);

  // Cut-off rows of both ends for both positions, and their captions in the end's colour.
  const Call* caption = f.FindText("%CutOff", 587, 231);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->fontColor, colors::kGreen);
  EXPECT_NE(f.FindText("%CutOff", 2, 231), nullptr);
  for (int q = 1; q <= 2; ++q) {
    EXPECT_NE(f.FindText(std::to_string(q), 588, 13 * q + 233), nullptr) << q;
    EXPECT_NE(f.FindText(std::to_string(q), 3, 13 * q + 233), nullptr) << q;
  }
  // The printed front cut-off (its agreement with the event table is checked on the real gears,
  // valve_event_table_test).
  const Call* last = nullptr;
  const Call* before = nullptr;
  const auto& calls = f.canvas.calls();
  for (std::size_t i = 1; i < calls.size(); ++i)
    if (calls[i].op == testing::Op::Text && calls[i].args[0] == 600 && calls[i].args[1] == 246) {
      last = &calls[i];
      before = &calls[i - 1];
    }
  ASSERT_NE(last, nullptr);
  // A later cut-off replaces the earlier reading in place: its box is cleared first.
  EXPECT_EQ(before->op, testing::Op::FillRect);
  EXPECT_EQ(before->args[0], 600);
  EXPECT_EQ(before->args[1], 246);
  EXPECT_EQ(before->pixelColor, colors::kWhite);
}

// The turn per step on the two real gears: the chain gear runs backwards from the centre
// upwards; the conjugated gear follows the signs of its lifting arm and return-crank circle.
TEST(SteamDiagram, TurnPerStepOfBothGears) {
  struct TurnCase {
    const char* gear;
    float liftingArm, eccCircle;  // 0 leaves the nominal value
    float above, below;           // turns at and below RevArmCentre
  };
  // clang-format off
  const TurnCase cases[] = {
      {"corvane", 0, 0, -4, 4},
      {"halvorn", 0, 0, 4, -4},      // both positive: the same orientation
      {"halvorn", -2.75f, 0, -4, 4},  // opposite signs
      {"halvorn", -2.75f, -1.62f, 4, -4},
  };
  // clang-format on
  for (const TurnCase& c : cases) {
    auto gear = MakeGear(c.gear);
    Workspace ws(*gear);
    StartUp(ws);
    if (c.liftingArm != 0) ws.dims[conjugated::kLiftingArmLength] = c.liftingArm;
    if (c.eccCircle != 0) ws.dims[conjugated::kEccCrankCircleDia] = c.eccCircle;
    const float centre = ws.run.RevArmCentre;
    EXPECT_EQ(SteamTurnPerStep(ws, centre), c.above) << c.gear << c.liftingArm << c.eccCircle;
    EXPECT_EQ(SteamTurnPerStep(ws, centre - 0.1f), c.below) << c.gear << c.liftingArm;
  }
  // A zero sense value is neither orientation: backwards on both sides.
  auto gear = MakeGear("halvorn");
  Workspace ws(*gear);
  StartUp(ws);
  ws.dims[conjugated::kEccCrankCircleDia] = 0;
  EXPECT_EQ(SteamTurnPerStep(ws, ws.run.RevArmCentre + 0.1f), -4);
  EXPECT_EQ(SteamTurnPerStep(ws, ws.run.RevArmCentre - 0.1f), -4);
}

TEST(SteamDiagram, LinesOnlyAfterSixtyStepsOfSettling) {
  Fixture f;
  f.ws.run.RevArmSet = {0, 1.0f};
  DrawSteamDiagram(f.ws, f.canvas);
  int green = 0, red = 0;
  for (const auto& s : f.canvas.Segments()) {
    green += s.color == colors::kGreen;
    red += s.color == colors::kRed;
  }
  // 90 drawn steps per end, plus a short admission line at each cut-off after step 60.
  EXPECT_GE(green, 90);
  EXPECT_LE(green, 92);
  EXPECT_GE(red, 90);
  EXPECT_LE(red, 92);
}

TEST(PortEvents, CrossingInterpolatedInPistonPosition) {
  PortSample prev{100, {-0.1f, 0.2f, 0, -0.3f}};
  PortSample cur{120, {0.3f, -0.2f, 0, -0.1f}};
  std::vector<std::pair<int, double>> found;
  DetectPortEvents(prev, cur, [&](int k, double d) { found.emplace_back(k, d); });
  // Front steam opens a quarter of the way; front exhaust closes half way; the rear steam port
  // that stays at 0 and the rear exhaust that stays shut give nothing.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].first, 0);
  EXPECT_NEAR(found[0].second, 105, 1e-5);
  EXPECT_EQ(found[1].first, 5);
  EXPECT_NEAR(found[1].second, 110, 1e-5);
  // An opening that reaches exactly 0 from below counts as opening.
  found.clear();
  DetectPortEvents({0, {-0.1f, 0, 0, 0}}, {10, {0, 0, 0, 0}},
                   [&](int k, double d) { found.emplace_back(k, d); });
  ASSERT_EQ(found.size(), 1u);
  EXPECT_DOUBLE_EQ(found[0].second, 10);
}

int CountPen(const RecordingCanvas& c, Rgb color) {
  int n = 0;
  for (const auto& s : c.Segments()) n += s.color == color && s.y2 == s.y1 - 16;
  return n;
}

TEST(PortDiagram, RowsEventsAndJoiningLines) {
  Fixture f;
  f.gear.solves.clear();
  f.ws.diagrams.GraphDirection = 'F';
  DrawPortDiagram(f.ws, f.canvas);
  ASSERT_EQ(f.gear.solves.size(), 1u + 19u * 91u);
  // Forward rows run from mid gear to centre - Max on this gear, each from driver angle 4.
  EXPECT_EQ(f.gear.solves[1].revArmPos, 1.0f);
  EXPECT_EQ(f.gear.solves[1].driverAngle, 4);
  EXPECT_FLOAT_EQ(f.gear.solves.back().revArmPos, 0.5f);
  EXPECT_EQ(f.ws.run.DriverAngle, 33);
  // Each of the eight events occurs in every row; the first row's occurrence starts the line,
  // so every row after it joins its predecessor: at least 18 lines per event kind.
  EXPECT_GE(CountPen(f.canvas, colors::kTeal), 4 * 18);
  EXPECT_GE(CountPen(f.canvas, colors::kRed), 4 * 18);
  EXPECT_EQ(CountPen(f.canvas, colors::kGreen), 0);
  bool row1 = false;
  for (const auto& s : f.canvas.Segments()) row1 |= s.y1 == 343 && s.y2 == 327;
  EXPECT_TRUE(row1);
  for (const auto& s : f.canvas.Segments()) EXPECT_FALSE(s.y2 == 343 && s.y1 == 359);

  // The normal full-gear line at 343 - 288 Norm / Max.
  bool normal = false;
  for (const auto& s : f.canvas.Segments())
    normal |= s.color == colors::kBlue && s.y1 == 113 && s.x1 == 59 && s.x2 == 650;
  EXPECT_TRUE(normal);
  EXPECT_NE(f.FindText("Fwd.", 415, 290), nullptr);
  EXPECT_NE(f.FindText("  1.000", 556, 336), nullptr);

  // The schematic's cut-off arrow points at row 13's front cut-off.
  const Call* exp = f.FindText("Exp");
  ASSERT_NE(exp, nullptr);
  EXPECT_TRUE(exp->fontBold);
  EXPECT_EQ(exp->args[1], 129);
  const double dCutoff = [&] {
    // Row 13 at centre - 13 Max / 18, sampled as the diagram does.
    Workspace probe(f.gear);
    StartUp(probe);
    probe.run.RevArmPos = 1.0f - 13 * 0.5f / 18;
    probe.run.DriverAngle = 0;
    double d = 0;
    PortSample prev;
    for (int j = 0; j <= 90; ++j) {
      probe.run.DriverAngle += 4;
      f.gear.SolveGear(probe);
      f.gear.ComputeValveEvents(probe);
      const PortSample cur = SampleOf(probe.valves.cyl[kSelCyl]);
      if (j > 0)
        DetectPortEvents(prev, cur, [&](int k, double x) {
          if (k == 4) d = x;
        });
      prev = cur;
    }
    return d;
  }();
  EXPECT_EQ(exp->args[0], RoundToScreen(0.84375 * dCutoff + 9 + 10));
}

TEST(PortDiagram, BothGraphsDrawForwardWithSchematicThenReverse) {
  Fixture f;
  f.ws.diagrams.GraphDirection = 'B';
  DrawPortWindow(f.ws, f.canvas);
  EXPECT_EQ(f.ws.diagrams.GraphDirection, 'B');
  EXPECT_TRUE(f.ws.diagrams.AnnotateCycle);
  EXPECT_GE(CountPen(f.canvas, colors::kTeal), 72);
  EXPECT_GE(CountPen(f.canvas, colors::kGreen), 72);
  EXPECT_GE(CountPen(f.canvas, colors::kMaroon), 72);
  int schematics = 0;
  for (const Call& c : f.canvas.Texts()) schematics += c.text == "Exp";
  EXPECT_EQ(schematics, 1);
  // The reverse graph comes after the forward one, without clearing.
  std::size_t firstTeal = 0, firstGreen = 0;
  const auto segs = f.canvas.Segments();
  for (std::size_t i = segs.size(); i-- > 0;) {
    if (segs[i].color == colors::kTeal) firstTeal = i;
    if (segs[i].color == colors::kGreen) firstGreen = i;
  }
  EXPECT_LT(firstTeal, firstGreen);
  for (const Call& c : f.canvas.calls()) EXPECT_NE(c.op, testing::Op::FillRect);
  EXPECT_NE(f.FindText("Rev.", 415, 321), nullptr);
}

}  // namespace
}  // namespace gearsim
