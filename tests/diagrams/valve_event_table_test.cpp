// The valve-event table on the two nominal gears: cut-off grows from mid gear to full gear at
// each end, and at full gear it agrees with what the steam diagram prints.
#include "diagrams/valve_event_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/diagrams.h"
#include "diagrams/exact_events.h"
#include "diagrams/rev_arm_set.h"
#include "gears/gear_catalog.h"
#include "support/recording_canvas.h"
#include "support/started_workspace.h"

namespace gearsim {
namespace {

TEST(ValveEventTable, CutOffRisesTowardsFullGearAndMatchesTheSteamDiagram) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    const auto started = testing::StartedWorkspace(*gear);
    Workspace& ws = *started;
    const float norm = RevArmToCentNorm(ws);
    const float fs = static_cast<float>(gear->ForwardSense());
    for (float side : {fs, -fs}) {
      std::vector<float> offsets;
      for (int i = 1; i <= 8; ++i) offsets.push_back(side * norm * static_cast<float>(i) / 8);
      double previousFront = -1, previousRear = -1;
      for (const ExactEventRow& row : ComputeExactEventTable(ws, offsets)) {
        EXPECT_EQ(row.forward, side == fs) << key;
        const ExactCylinderEvents& right = row.cyl[0];
        ASSERT_TRUE(right.front.cutoff && right.rear.cutoff) << key << " " << row.revArmOffset;
        EXPECT_GT(right.front.cutoff->percent, previousFront) << key << " " << row.revArmOffset;
        EXPECT_GT(right.rear.cutoff->percent, previousRear) << key << " " << row.revArmOffset;
        previousFront = right.front.cutoff->percent;
        previousRear = right.rear.cutoff->percent;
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
    const float fullOffset = fs * norm;
    const ExactCylinderEvents row = ComputeExactEventTable(ws, {&fullOffset, 1}).at(0).cyl[0];
    ASSERT_TRUE(row.front.cutoff && row.rear.cutoff);
    EXPECT_NEAR(front, row.front.cutoff->percent, 1.0) << key;
    EXPECT_NEAR(rear, row.rear.cutoff->percent, 1.0) << key;
  }
}

// A position's 600 degrees hold one or two expansions of each end; each is marked once with the
// position's number.
TEST(SteamDiagramOnTheNominalGear, MarksEachExpansionWithThePositionNumber) {
  auto gear = MakeGear("corvane");
  const auto started = testing::StartedWorkspace(*gear);
  Workspace& ws = *started;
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

// A reverse arm the gear cannot follow (far beyond its travel) flags the row, whose figures
// would otherwise look like ordinary cut-offs; the live error flag is kept.
TEST(ValveEventTable, ARowTheGearCannotCloseIsFlaggedAndEmpty) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    const auto started = testing::StartedWorkspace(*gear);
    Workspace& ws = *started;
    const bool liveError = ws.run.ErrorFlag;
    const float offsets[] = {0, 1e30f, -1e30f, 5.0f};
    const std::vector<ExactEventRow> rows = ComputeExactEventTable(ws, offsets);
    EXPECT_FALSE(rows.at(0).error) << key;
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_TRUE(rows.at(i).error) << key << " " << offsets[i];
    EXPECT_EQ(ws.run.ErrorFlag, liveError) << key;
  }
}

}  // namespace
}  // namespace gearsim
