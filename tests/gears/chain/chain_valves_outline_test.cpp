// The chain-driven gear's piston model and outlines, and the chain markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "chain_fixture.h"

namespace gearsim::testing {
namespace {

using namespace chain;

TEST_F(ChainGearTest, PistonPositionAtTheDeadCentresAndQuarter) {
  SetDimension(ws, kOutsideCylAngle, 0);
  SolveAt(0);
  EXPECT_EQ(ws.valves.cyl[kRightCyl].PistonPos, 0);
  SolveAt(180);
  EXPECT_NEAR(ws.valves.cyl[kRightCyl].PistonPos, 640, 1e-3);
  SolveAt(90);  // past mid-stroke at the quarter, from the rod's angularity
  EXPECT_GT(ws.valves.cyl[kRightCyl].PistonPos, 320);
}

TEST_F(ChainGearTest, SelectedCopyIsTheLeftRecord) {
  ws.run.SelectedCylinder = 'L';
  SolveAt(123);
  const ValveRecord& l = ws.valves.cyl[kLeftCyl];
  const ValveRecord& s = ws.valves.cyl[kSelCyl];
  EXPECT_EQ(s.PistonPos, l.PistonPos);
  EXPECT_EQ(s.FrontSteam, l.FrontSteam);
  EXPECT_EQ(s.FrontExhaust, l.FrontExhaust);
  EXPECT_EQ(s.RearSteam, l.RearSteam);
  EXPECT_EQ(s.RearExhaust, l.RearExhaust);
}

TEST_F(ChainGearTest, ZeroTravelOpensBothEndsAlike) {
  ws.out.RightValveTravel = 0;
  gear.ComputeValveEvents(ws);
  const ValveRecord& r = ws.valves.cyl[kRightCyl];
  EXPECT_EQ(r.FrontSteam, r.RearSteam);
  EXPECT_EQ(r.FrontExhaust, r.RearExhaust);
}

TEST_F(ChainGearTest, FixedOutlineOfALevelCylinder) {
  SetDimension(ws, kOutsideCylAngle, 0);
  SolveAndMap(ws);
  const ViewTransform& view = ws.view.current;
  const double x = Dim(kOutsideCylToDriverHorz), half = Dim(kCylBoreLength) / 2;
  const double bore = Dim(kCylBoreDia) / 2;
  EXPECT_EQ(ws.outline.fixed[3], MapToScreen(view, x - half, bore));
  EXPECT_EQ(ws.outline.fixed[5], MapToScreen(view, x + half, -bore));
  EXPECT_EQ(ws.outline.fixed[17], MapToScreen(view, x + Dim(kValveBoreCtrToPort),
                                              Dim(kValveClToCylCl) - Dim(kValveBoreDia) / 2));
  for (int unused : {18, 19, 38, 39}) EXPECT_EQ(ws.outline.fixed[unused], ScreenPoint{});
}

TEST_F(ChainGearTest, CentreOutlineMovesWithItsShownOffset) {
  SolveAndMap(ws);
  const auto fixedBefore = ws.outline.fixed;
  const auto movingBefore = ws.outline.moving;
  ws.run.CentGearShownOffset += 1;  // 22 pixels at the default scale
  SolveAndMap(ws);
  for (int k = 20; k < 38; ++k) {
    EXPECT_EQ(ws.outline.fixed[k].x, fixedBefore[k].x) << k;
    EXPECT_EQ(ws.outline.fixed[k].y, fixedBefore[k].y - 22) << k;
  }
  EXPECT_EQ(ws.outline.fixed[0], fixedBefore[0]);
  EXPECT_NEAR(ws.outline.moving[20].y, movingBefore[20].y - 22, 1);
  EXPECT_NEAR(ws.outline.moving[26].y, movingBefore[26].y - 22, 1);
}

TEST_F(ChainGearTest, PistonFaceAtTheFrontDeadCentre) {
  SetDimension(ws, kOutsideCylAngle, 0);
  SolveAndMap(ws);
  const double face =
      Dim(kOutsideMainRod) + Dim(kStroke) / 2 + Dim(kPistonRodToPistonCtr) + Dim(kPistonWidth) / 2;
  EXPECT_EQ(ws.outline.moving[0], MapToScreen(ws.view.current, face, 0));
  for (int unused : {5, 25, 45, 14, 19}) EXPECT_EQ(ws.outline.moving[unused], ScreenPoint{});
}

TEST_F(ChainGearTest, ChainMarkersStandStillWhenStopped) {
  // Stopped after different run lengths, so that the markers stand in every phase.
  std::set<int> phasesSeen;
  for (int run = 0; run < 120; run += 7) {
    StartUp(ws);
    for (int tick = 0; tick < run; ++tick) SolveAt(0);
    // On a sprocket the marker is placed from the wrap angle stepped in the tick before, so
    // the first stopped tick may still place it; from then on nothing moves.
    ws.run.StepAngle = 0;
    SolveAt(0);
    const ChainMarkers stopped = Markers(ws);
    phasesSeen.insert(stopped.Chain1Phase);
    phasesSeen.insert(10 + stopped.Chain2Phase);
    for (int tick = 0; tick < 5; ++tick) SolveAt(0);
    EXPECT_EQ(Markers(ws).Chain1MarkH, stopped.Chain1MarkH) << run;
    EXPECT_EQ(Markers(ws).Chain1MarkV, stopped.Chain1MarkV) << run;
    EXPECT_EQ(Markers(ws).Chain2MarkH, stopped.Chain2MarkH) << run;
    EXPECT_EQ(Markers(ws).Chain2MarkV, stopped.Chain2MarkV) << run;
    EXPECT_EQ(Markers(ws).Chain1WrapAngle, stopped.Chain1WrapAngle) << run;
    EXPECT_EQ(Markers(ws).Chain2WrapAngle, stopped.Chain2WrapAngle) << run;
    EXPECT_EQ(Markers(ws).Chain1Phase, stopped.Chain1Phase) << run;
  }
  EXPECT_EQ(phasesSeen, (std::set<int>{1, 2, 3, 4, 11, 12, 13, 14}));
}

TEST_F(ChainGearTest, ChainMarkersGoRoundTheirChains) {
  // Clockwise (mid gear): marker 1 runs forward along the top, round the middle sprocket, back
  // along the bottom and round the axle sprocket, visiting every phase in order.
  std::vector<int> phases{Markers(ws).Chain1Phase};
  for (int tick = 0; tick < 400 && phases.size() < 5; ++tick) {
    SolveAt(0);
    if (Markers(ws).Chain1Phase != phases.back()) phases.push_back(Markers(ws).Chain1Phase);
  }
  EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 1}));
  // Counter-clockwise past mid gear, both markers take their phases the other way round.
  for (auto [phase, want] :
       {std::pair{&ChainMarkers::Chain1Phase, std::vector<int>{1, 4, 3, 2, 1}},
        std::pair{&ChainMarkers::Chain2Phase, std::vector<int>{1, 4, 3, 2, 1}}}) {
    StartUp(ws);
    ws.run.RevArmPos = ws.run.RevArmCentre + 0.3f;
    std::vector<int> seen{Markers(ws).*phase};
    for (int tick = 0; tick < 400 && seen.size() < 5; ++tick) {
      SolveAt(0);
      if (Markers(ws).*phase != seen.back()) seen.push_back(Markers(ws).*phase);
    }
    EXPECT_EQ(seen, want);
  }
  StartUp(ws);
  // The marker stays on its chain: within a sprocket radius of the chain's straight runs.
  const double r = Dim(kSprocketDia) / 2;
  for (int tick = 0; tick < 100; ++tick) {
    SolveAt(0);
    const double h = ws.pivots.H[kChain1Marker], v = ws.pivots.V[kChain1Marker];
    const double toAxle = std::hypot(h - ws.pivots.H[kDriverAxle], v - ws.pivots.V[kDriverAxle]);
    const double toMid = std::hypot(h - ws.pivots.H[kMidSprocket], v - ws.pivots.V[kMidSprocket]);
    const bool onRun = h >= ws.pivots.H[kDriverAxle] - 0.05 &&
                       h <= ws.pivots.H[kMidSprocket] + 0.05 &&
                       std::abs(std::abs(v - ws.pivots.V[kDriverAxle]) - r) < 0.05;
    EXPECT_TRUE(onRun || std::abs(toAxle - r) < 0.05 || std::abs(toMid - r) < 0.05)
        << "tick " << tick << " at " << h << ", " << v;
  }
}

TEST_F(ChainGearTest, CrossingMidGearTurnsTheMarkersBack) {
  Markers(ws).Chain1Phase = 1;
  Markers(ws).Chain1MarkH = 1;  // on the top run
  Markers(ws).Chain1MarkV = 0;
  SolveAt(0);
  const float forward = Markers(ws).Chain1MarkH;
  EXPECT_GT(forward, 1);
  ws.run.RevArmPos = ws.run.RevArmCentre + 0.2f;
  SolveAt(0);
  EXPECT_LT(Markers(ws).Chain1MarkH, forward);
  EXPECT_EQ(Markers(ws).Chain1Phase, 1);
}

// The chain a marker runs on: two straight runs between tangent points and two sprockets.
struct ChainPath {
  const char* name;
  int marker;
  int runs[2][2];
  int sprockets[2];
};

// clang-format off
constexpr ChainPath kChainPaths[] = {
    {"chain 1", 70, {{71, 73}, {72, 74}}, {1, 13}},
    {"chain 2", 79, {{75, 77}, {76, 78}}, {13, 12}},
};
// clang-format on

// Both markers, in both running directions, move round their whole chain without leaving it
// and without jumping: a wrong side, motion sign or wrap angle on leaving a run shows as a
// jump along or across a sprocket.
TEST_F(ChainGearTest, ChainMarkersMoveSmoothlyRoundTheirChains) {
  const double radius = Dim(kSprocketDia) / 2;
  const double runStep = kPi * Dim(kStroke) / 720 * ws.run.StepAngle;
  const double wrapStep = 2 * radius * std::sin(Deg(ws.run.StepAngle) / 2);
  const auto point = [&](int i) {
    return std::pair<double, double>{ws.pivots.H[i], ws.pivots.V[i]};
  };
  const auto offChain = [&](const ChainPath& c) {
    const auto [h, v] = point(c.marker);
    double best = 1e9;
    for (const auto& run : c.runs) {
      const auto [h0, v0] = point(run[0]);
      const auto [h1, v1] = point(run[1]);
      const double len2 = (h1 - h0) * (h1 - h0) + (v1 - v0) * (v1 - v0);
      const double t = std::clamp(((h - h0) * (h1 - h0) + (v - v0) * (v1 - v0)) / len2, 0.0, 1.0);
      best = std::min(best, std::hypot(h - (h0 + t * (h1 - h0)), v - (v0 + t * (v1 - v0))));
    }
    for (int s : c.sprockets) {
      const auto [hc, vc] = point(s);
      best = std::min(best, std::abs(std::hypot(h - hc, v - vc) - radius));
    }
    return best;
  };
  for (float revArmOffset : {0.0f, 0.3f}) {
    for (const ChainPath& c : kChainPaths) {
      SCOPED_TRACE(::testing::Message() << c.name << ", mid gear + " << revArmOffset);
      StartUp(ws);
      ws.run.RevArmPos = ws.run.RevArmCentre + revArmOffset;
      SolveAt(0);
      std::set<int> phases;
      double worstJump = 0, worstOff = 0;
      for (int tick = 0; tick < 300; ++tick) {
        const auto [h, v] = point(c.marker);
        SolveAt(0);
        phases.insert(c.marker == 70 ? Markers(ws).Chain1Phase : Markers(ws).Chain2Phase);
        worstJump =
            std::max(worstJump, std::hypot(ws.pivots.H[c.marker] - h, ws.pivots.V[c.marker] - v));
        worstOff = std::max(worstOff, offChain(c));
      }
      EXPECT_EQ(phases, (std::set<int>{1, 2, 3, 4}));
      EXPECT_LE(worstJump, runStep + wrapStep + 0.001);  // a run and a wrap step in one tick
      EXPECT_LE(worstOff, 0.02);
    }
  }
}

}  // namespace
}  // namespace gearsim::testing
