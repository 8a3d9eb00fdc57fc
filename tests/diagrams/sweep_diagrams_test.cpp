// The sine and oval diagrams on a fake gear: their sweeps, the position list, the scales, the
// threshold lines, the mid-gear block and its band, and the state they restore.
#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/diagrams.h"
#include "fake_gear.h"
#include "gears/chain/chain_markers.h"
#include "gears/gear_catalog.h"
#include "model/text_format.h"
#include "support/recording_canvas.h"

namespace gearsim {
namespace {

using testing::Call;
using testing::FakeGear;
using testing::RecordingCanvas;

struct Fixture : testing::DiagramScene {
  Fixture() : DiagramScene(1.234f, 77) {}
  int CountText(std::string_view text) const {
    int n = 0;
    for (const Call& c : canvas.Texts()) n += c.text == text;
    return n;
  }
  // Black line segments drawn after the first text `marker`: the curves follow the first row
  // of the position list.
  std::vector<testing::RecordingCanvas::Segment> CurveAfter(std::string_view marker) const {
    std::vector<testing::RecordingCanvas::Segment> out;
    bool seen = false;
    int cx = 0, cy = 0;
    for (const Call& c : canvas.calls()) {
      if (c.op == testing::Op::Text && c.text == marker) seen = true;
      if (c.op == testing::Op::MoveTo) {
        cx = c.args[0];
        cy = c.args[1];
      } else if (c.op == testing::Op::LineTo) {
        if (seen && c.penColor == colors::kBlack)
          out.push_back({cx, cy, c.args[0], c.args[1], c.penColor, c.penWidth});
        cx = c.args[0];
        cy = c.args[1];
      }
    }
    return out;
  }
  std::vector<float> SweepAngles() const {
    std::vector<float> out;
    for (std::size_t i = 1; i < gear.solves.size(); ++i) out.push_back(gear.solves[i].driverAngle);
    return out;
  }
};

TEST(SineDiagram, SweepsEachPositionIn67PointsAndRestoresTheState) {
  Fixture f;
  f.ws.run.RevArmSet = {0, 1.0f, 1.3f, 0.7f};
  f.ws.diagrams.PositionCount = 2;
  f.gear.solves.clear();
  const DiagramDrawn drawn = DrawSineDiagram(f.ws, f.canvas);
  const std::vector<float> angles = f.SweepAngles();  // the first solve refreshes the outputs
  ASSERT_EQ(angles.size(), 2u * 67u);
  EXPECT_EQ(angles[0], 328);
  EXPECT_EQ(angles[4], 360);
  EXPECT_EQ(angles[5], 8);
  EXPECT_EQ(angles[66], 136);
  EXPECT_EQ(f.gear.solves.back().revArmPos, 1.3f);
  EXPECT_EQ(f.ws.run.RevArmPos, 1.234f);
  EXPECT_EQ(f.ws.run.DriverAngle, 77);

  // Two position rows with their direction words, numbers at x = 45 in bold.
  EXPECT_NE(f.FindText("Cen", 533, 24), nullptr);
  EXPECT_NE(f.FindText("Rev", 533, 36), nullptr);
  EXPECT_NE(f.FindText(" 1.000", 580, 24), nullptr);
  const Call* label = f.FindText(" 1", 45);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->fontBold);
  EXPECT_EQ(drawn.lastPosition, 1.3f);

  // The curve: 66 black segments per position, driver angle 0 at x = 90.
  const auto curve = f.CurveAfter("Cen");
  bool zeroAt90 = false;
  for (const auto& s : curve) {
    EXPECT_EQ(s.x2, s.x1 + 8);
    zeroAt90 |= s.x2 == 90 && s.y2 == 190;  // travel 0.1 at 250 pixels per unit
  }
  EXPECT_EQ(curve.size(), 2u * 66u);
  EXPECT_TRUE(zeroAt90);
}

// The large font moves the texts placed in design pixels (the position list, the dialog's labels)
// and leaves the plain-pixel ones where they are.
// A diagram sweeps a copy: the running gear keeps its chain markers, pivots and outputs, so
// the animation goes on from where it was. The chain markers move with every solve, so a sweep
// on the live gear would leave them elsewhere.
TEST(Diagrams, DrawingLeavesTheRunningGearAsItWas) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    Workspace ws(*gear);
    StartUp(ws);
    for (int tick = 0; tick < 5; ++tick) {
      SolveAndMap(ws);
      ws.run.DriverAngle += ws.run.StepAngle;
    }
    ws.run.RevArmSet[2] = ws.run.RevArmCentre + 0.5f;
    ws.diagrams.PositionCount = 2;
    const RunState run = ws.run;
    const chain::ChainMarkers markers = chain::Markers(ws);
    const PivotTable pivots = ws.pivots;
    const float travel = ws.out.RightValveTravel;
    for (DiagramKind kind :
         {DiagramKind::Sine, DiagramKind::Oval, DiagramKind::Steam, DiagramKind::Port}) {
      RecordingCanvas canvas;
      KeepDrawn(ws.diagrams, DrawDiagram(kind, ws, canvas));
      EXPECT_EQ(chain::Markers(ws).Chain1Phase, markers.Chain1Phase) << key;
      EXPECT_EQ(chain::Markers(ws).Chain2Phase, markers.Chain2Phase) << key;
      EXPECT_EQ(chain::Markers(ws).Chain1MarkH, markers.Chain1MarkH) << key;
      EXPECT_EQ(chain::Markers(ws).Chain2MarkV, markers.Chain2MarkV) << key;
      EXPECT_EQ(ws.run.SearchStep, run.SearchStep) << key;
      EXPECT_EQ(ws.run.DriverAngle, run.DriverAngle) << key;
      EXPECT_EQ(ws.run.RevArmPos, run.RevArmPos) << key;
      EXPECT_EQ(ws.pivots.H, pivots.H) << key;
      EXPECT_EQ(ws.pivots.V, pivots.V) << key;
      EXPECT_EQ(ws.out.RightValveTravel, travel) << key;
    }
    // The diagram's own record of the last position drawn does come back, to be kept.
    EXPECT_EQ(ws.diagrams.DiagramRevArmPos, ws.run.RevArmSet[2]) << key;
  }
}

TEST(SineDiagram, LargeFontScalesOnlyTheDesignPixelTexts) {
  const TextScale large{1.27f, 1.22f};
  Fixture f;
  f.ws.run.RevArmSet = {0, 1.0f, 1.3f};
  f.ws.diagrams.PositionCount = 2;
  DrawSineDiagram(f.ws, f.canvas, large);
  EXPECT_NE(f.FindText("Reverse Arm Positions", 658, 0), nullptr);
  EXPECT_NE(f.FindText("Center", 660, 13), nullptr);
  EXPECT_NE(f.FindText(" 1.000", 737, 13), nullptr);
  // Row k at y = round(k sy 12) + 12.
  EXPECT_NE(f.FindText("    1", 692, 27), nullptr);
  EXPECT_NE(f.FindText("Cen", 677, 27), nullptr);
  EXPECT_NE(f.FindText("Rev", 677, 41), nullptr);
  EXPECT_NE(f.FindText("Scale =", 9, 18), nullptr);
  EXPECT_NE(f.FindText(" 1", 45), nullptr);

  RecordingCanvas dialog;
  f.canvas = dialog;
  DrawPositionsDialog(f.ws, f.ws.diagrams, f.canvas, large);
  EXPECT_NE(f.FindText("Max of 9 Positions", 17, 120), nullptr);
  EXPECT_NE(f.FindText("Rev Arm Position  2", 17, 62), nullptr);
  EXPECT_NE(f.FindText("Vertical Scale", 17, 31), nullptr);
  bool headerAt95 = false;
  for (const Call& c : f.canvas.Texts()) headerAt95 |= c.args[0] == 95 && c.args[1] == 4;
  EXPECT_TRUE(headerAt95);
}

TEST(SineDiagram, ThresholdLinesAndLabels) {
  Fixture f;
  DrawSineDiagram(f.ws, f.canvas);
  const double k = 375 / 1.5;
  auto hasLine = [&](Rgb color, int y) {
    for (const auto& s : f.canvas.Segments())
      if (s.color == color && s.x1 == 15 && s.x2 == 583 && s.y1 == y && s.y2 == y) return true;
    return false;
  };
  EXPECT_TRUE(hasLine(colors::kLime, RoundToScreen(215 - 0.08 * k)));
  EXPECT_TRUE(hasLine(colors::kRed, RoundToScreen(215 + double(0.21f) * k)));
  EXPECT_NE(f.FindText("Front Steam Port Open", 60, RoundToScreen(199 - 0.08f * k)), nullptr);
  EXPECT_NE(f.FindText("Rear Steam Port Max", 230, RoundToScreen(199 + 0.21f * k)), nullptr);
  EXPECT_NE(f.FindText("Rear Exhaust Port Open", 60, RoundToScreen(199 + 0.03f * k)), nullptr);
}

TEST(SineDiagram, MidGearBlockOnlyWithinTheBand) {
  struct BandCase {
    float offset;
    bool block;
  };
  for (const BandCase c :
       {BandCase{0, true}, {0.049f, true}, {-0.049f, true}, {0.05f, false}, {-0.05f, false}}) {
    Fixture f;
    f.ws.run.RevArmSet = {0, 1.0f + c.offset};
    DrawSineDiagram(f.ws, f.canvas);
    EXPECT_EQ(f.FindText("Lead", 595, 153) != nullptr, c.block) << c.offset;
    if (!c.block) continue;
    // Corvane order: the upper lead is the rear port's, SelRearSteamBase + largest drive.
    const double amp = 0.1 + 0.5 * std::fabs(c.offset);
    const Call* lead = nullptr;
    for (const Call& t : f.canvas.calls())
      if (t.op == testing::Op::Text && t.args[0] == 592 && t.args[1] == 166) lead = &t;
    ASSERT_NE(lead, nullptr);
    EXPECT_NEAR(std::stod(lead->text), 0.07 + amp, 0.0011);
    EXPECT_NE(f.FindText(" 0.120", 592, 195), nullptr);  // rear lap
    EXPECT_NE(f.FindText(" 0.013", 592, 224), nullptr);
    EXPECT_NE(f.FindText(" 0.014", 592, 237), nullptr);
    EXPECT_NE(f.FindText(" 0.110", 592, 266), nullptr);  // front lap
  }
  // The conjugated order puts the front port's values on top.
  Fixture f;
  f.gear.presentation().diagrams.leadBlockFrontFirst = true;
  DrawSineDiagram(f.ws, f.canvas);
  EXPECT_NE(f.FindText(" 0.110", 592, 195), nullptr);
  EXPECT_NE(f.FindText(" 0.120", 592, 266), nullptr);
}

TEST(SineDiagram, AngleScaleFollowsTheCylinderInBothPrograms) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    Workspace ws(*gear);
    StartUp(ws);
    const bool halvorn = std::string_view(key) == "halvorn";
    for (char cyl : {'R', 'C', 'L'}) {
      ws.run.SelectedCylinder = cyl;
      RecordingCanvas canvas;
      DrawSineDiagram(ws, canvas);
      bool blueTitle = false, blackTitle = false;
      int firstMinorX = 1 << 20;
      for (const Call& c : canvas.Texts()) {
        if (c.text.find("Crank Clockwise Rotation --->") != std::string::npos)
          blueTitle |= c.fontColor == colors::kBlue && c.args[1] == 325;
        if (c.text.find("Rotation") != std::string::npos && c.args[1] == 367) blackTitle = true;
      }
      for (const auto& s : canvas.Segments())
        if (s.y1 == 85 && s.y2 == 89 && s.color == colors::kBlack)
          firstMinorX = std::min(firstMinorX, s.x1);
      EXPECT_TRUE(blackTitle) << key << cyl;
      EXPECT_EQ(blueTitle, halvorn && cyl != 'R') << key << cyl;
      if (halvorn) {
        EXPECT_EQ(firstMinorX, 60) << cyl;
      } else {
        // o = round(-1.432), round(-7.595 - 24), round(30 - 1.432); first minor tick o + 10 j.
        const int expected = cyl == 'R' ? -1 + 60 : cyl == 'C' ? -32 + 90 : 29 + 30;
        EXPECT_EQ(firstMinorX, expected) << cyl;
      }
    }
  }
}

TEST(ValveTravelAxis, LargeScalesDrawEveryFifthTick) {
  for (float s : {1.5f, 4.0f}) {
    Fixture f;
    f.ws.diagrams.VerticalScale = s;
    DrawSineDiagram(f.ws, f.canvas);
    int minor = 0, major = 0;
    for (const auto& seg : f.canvas.Segments()) {
      minor += seg.x1 == 39 && seg.x2 == 44;
      major += seg.x1 == 36 && seg.x2 == 44;
    }
    const int h = RoundToScreen(4.0 * s);
    if (s <= 3.75f) {
      EXPECT_EQ(minor, 10 * h + 1);
      EXPECT_EQ(major, 2 * h + 1);
    } else {
      EXPECT_EQ(minor, 2 * (5 * h / 5) + 1);  // l = -80..80 in steps of 5
      EXPECT_EQ(major, 2 * (h / 5) + 1);      // m = -15..15 in steps of 5
    }
    EXPECT_NE(f.FindText("0.0", 14, 210), nullptr);
  }
}

TEST(OvalDiagram, OneBackwardTurnPerPositionClosesTheOval) {
  Fixture f;
  f.ws.run.RevArmSet = {0, 1.0f};
  f.gear.solves.clear();
  DrawOvalDiagram(f.ws, f.canvas);
  const std::vector<float> angles = f.SweepAngles();
  ASSERT_EQ(angles.size(), 46u);
  EXPECT_EQ(angles.front(), 32);
  EXPECT_EQ(angles[4], 0);
  EXPECT_EQ(angles[5], 352);
  EXPECT_EQ(angles.back(), 32);
  int atZero = 0, minX = 1 << 20;
  const auto curve = f.CurveAfter("Cen");
  for (const auto& s : curve) {
    atZero += s.x2 == 584;
    minX = std::min(minX, s.x2);
  }
  EXPECT_EQ(curve.size(), 45u);
  EXPECT_EQ(curve.front().x1, curve.back().x2);
  EXPECT_EQ(curve.front().y1, curve.back().y2);
  EXPECT_EQ(atZero, 1);  // 584.5 at 0 degrees rounds to even
  EXPECT_EQ(minX, 44);
  EXPECT_EQ(f.CountText(" 1"), 2);  // the position number twice per oval
  EXPECT_NE(f.FindText("Lead", 595, 153), nullptr);
  EXPECT_EQ(f.ws.run.DriverAngle, 77);
}

TEST(PercentDiagrams, CylinderTitlesAndLabelPlaces) {
  struct TitleCase {
    DiagramKind kind;
    int x, y;
  };
  const TitleCase cases[] = {
      {DiagramKind::Oval, 166, 367}, {DiagramKind::Steam, 136, 364}, {DiagramKind::Port, 150, 367}};
  const std::pair<char, const char*> titles[] = {{'R', "Right Cylinder Percent Piston Travel"},
                                                 {'C', "Center Cylinder Percent Piston Travel"},
                                                 {'L', "Left Cylinder Percent Piston Travel"}};
  for (const TitleCase& c : cases) {
    for (const auto& [cyl, title] : titles) {
      Fixture f;
      f.ws.run.SelectedCylinder = cyl;
      DrawDiagram(c.kind, f.ws, f.canvas);
      EXPECT_NE(f.FindText(title, c.x, c.y), nullptr) << int(c.kind) << cyl;
    }
  }
  // The oval diagram places the threshold labels differently from the sine diagram.
  Fixture f;
  DrawOvalDiagram(f.ws, f.canvas);
  EXPECT_NE(f.FindText("Front Steam Port Open", 430), nullptr);
  EXPECT_NE(f.FindText("Rear Steam Port Open", 75), nullptr);
  EXPECT_NE(f.FindText("0.0", 15, 210), nullptr);
}

// Gigantic figures in the label columns of the diagrams and the positions dialog: each shows as
// the number it is in a form that keeps to its column, not as a row of digits running over the
// curves and the next label.
TEST(Diagrams, GiganticFiguresKeepToTheirLabelColumns) {
  struct Case {
    const char* name;
    void (*draw)(Fixture&);
    int x, minY;       // the texts of the column: at x, at minY or below
    std::size_t room;  // characters the column holds
    const char* want;  // the exact text, or nullptr: an exponent form within the room
  };
  constexpr float kHuge = 3.4028235e38f;
  // clang-format off
  const Case cases[] = {
      {"ScaleOfTheTravelAxis", [](Fixture& f) {
          f.ws.diagrams.VerticalScale = kHuge;
          DrawSineDiagram(f.ws, f.canvas);
        }, 50, 18, 10, "3.4028e+38"},
      {"SteamFrontCutOffs", [](Fixture& f) {
          f.gear.pistonScale = 5e35;
          DrawSteamDiagram(f.ws, f.canvas);
        }, 600, 246, 6, nullptr},
      {"SteamRearCutOffs", [](Fixture& f) {
          f.gear.pistonScale = 5e35;
          DrawSteamDiagram(f.ws, f.canvas);
        }, 15, 246, 6, nullptr},
      {"PositionsDialogHeader", [](Fixture& f) {
          f.ws.run.RevArmCentre = -kHuge;
          DrawPositionsDialog(f.ws, f.ws.diagrams, f.canvas, {});
        }, 140, 4, 5 + 7, "Cent -3e+38"},
  };
  // clang-format on
  for (const Case& c : cases) {
    Fixture f;
    c.draw(f);
    int seen = 0;
    for (const Call& t : f.canvas.Texts()) {
      if (t.args[0] != c.x || t.args[1] < c.minY) continue;
      ++seen;
      EXPECT_LE(t.text.size(), c.room) << c.name << " '" << t.text << "'";
      if (c.want != nullptr) {
        EXPECT_EQ(t.text, c.want) << c.name;
      } else {
        EXPECT_NE(t.text.find("e+"), std::string::npos) << c.name << " '" << t.text << "'";
      }
    }
    EXPECT_GT(seen, 0) << c.name;
  }
}

}  // namespace
}  // namespace gearsim
