// The valve-event table on the two nominal gears: cut-off grows from mid gear to full gear at
// each end, and at full gear it agrees with what the steam diagram prints.
#include "diagrams/valve_event_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/diagrams.h"
#include "diagrams/rev_arm_set.h"
#include "gears/gear_catalog.h"
#include "support/recording_canvas.h"

namespace gearsim {
namespace {

TEST(ValveEventTable, CutOffRisesTowardsFullGearAndMatchesTheSteamDiagram) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    Workspace ws(*gear);
    StartUp(ws);
    SolveAndMap(ws);
    const float norm = RevArmToCentNorm(ws);
    const float fs = static_cast<float>(gear->ForwardSense());
    for (float side : {fs, -fs}) {
      const bool forward = side == fs;
      double previousFront = -1, previousRear = -1;
      for (int i = 1; i <= 8; ++i) {
        const float offset = side * norm * static_cast<float>(i) / 8;
        const ValveEventRow row = ComputeValveEventRow(ws, offset, forward);
        ASSERT_TRUE(row.front.cutoff && row.rear.cutoff) << key << " " << offset;
        EXPECT_GT(*row.front.cutoff, previousFront) << key << " " << offset;
        EXPECT_GT(*row.rear.cutoff, previousRear) << key << " " << offset;
        previousFront = *row.front.cutoff;
        previousRear = *row.rear.cutoff;
      }
      EXPECT_GT(previousFront, 50) << key;
    }

    // The steam diagram at the forward full-gear position.
    const float full = ws.run.RevArmCentre + fs * norm;
    ws.run.RevArmSet = {0, full};
    ws.diagrams.PositionCount = 1;
    testing::RecordingCanvas canvas;
    DrawSteamDiagram(ws, canvas);
    double front = -1, rear = -1;
    for (const auto& t : canvas.Texts()) {
      if (t.args[1] != 246) continue;
      if (t.args[0] == 600) front = std::stod(t.text);
      if (t.args[0] == 15) rear = std::stod(t.text);
    }
    const ValveEventRow row = ComputeValveEventRow(ws, fs * norm, true);
    ASSERT_TRUE(row.front.cutoff && row.rear.cutoff);
    EXPECT_NEAR(front, *row.front.cutoff, 1.0) << key;
    EXPECT_NEAR(rear, *row.rear.cutoff, 1.0) << key;
    // Lap and clearance come from the solve; leads are the openings at the dead centres.
    EXPECT_EQ(row.front.lap, ws.out.FrontSteamLap);
  }
}

// A position's 600 degrees hold one or two expansions of each end; each is marked once with the
// position's number.
TEST(SteamDiagramOnTheNominalGear, MarksEachExpansionWithThePositionNumber) {
  auto gear = MakeGear("corvane");
  Workspace ws(*gear);
  StartUp(ws);
  SolveAndMap(ws);
  ws.diagrams.PositionCount = 3;  // mid gear and the two full-gear positions
  testing::RecordingCanvas canvas;
  DrawSteamDiagram(ws, canvas);
  for (int y : {122, 135}) {
    std::string numbers;
    for (const auto& c : canvas.calls())
      if (c.op == testing::Op::Text && c.args[1] == y && c.fontBold) numbers += c.text;
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << numbers;
    for (char q : {'1', '2', '3'}) {
      const auto n = std::count(numbers.begin(), numbers.end(), q);
      EXPECT_TRUE(n == 1 || n == 2) << y << " " << numbers;
    }
  }
}

// A reverse arm the gear cannot follow (far beyond its travel) flags the row and gives no
// figures, which would otherwise look like ordinary cut-offs; the live error flag is kept.
TEST(ValveEventTable, ARowTheGearCannotCloseIsFlaggedAndEmpty) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    Workspace ws(*gear);
    StartUp(ws);
    SolveAndMap(ws);
    const bool liveError = ws.run.ErrorFlag;
    EXPECT_FALSE(ComputeValveEventRow(ws, 0, true).error) << key;
    for (float offset : {1e30f, -1e30f, 5.0f}) {
      const ValveEventRow row = ComputeValveEventRow(ws, offset, OffsetRunsForward(ws, offset));
      EXPECT_TRUE(row.error) << key << " " << offset;
      for (const EndEvents* e : {&row.front, &row.rear}) {
        EXPECT_FALSE(e->admission || e->cutoff || e->release || e->compression) << key;
        EXPECT_EQ(e->lead, 0) << key;
      }
      EXPECT_EQ(ws.run.ErrorFlag, liveError) << key;
    }
  }
}

}  // namespace
}  // namespace gearsim
