// The pivot data table: one revolution of the chosen slots, on both gears, without disturbing
// the running gear.
#include "model/pivot_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"

namespace gearsim {
namespace {

constexpr std::size_t kHeaderLines = 4;

class PathsOnBothGears : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Gears, PathsOnBothGears, ::testing::Values("corvane", "halvorn"));

// Both gears number the right crank pin and crosshead alike.
constexpr int kCrankPin = chain::kRightCrankPin;
constexpr int kCrosshead = chain::kRightCrosshead;
static_assert(kCrankPin == conjugated::kRightCrankPin && kCrosshead == conjugated::kRightCrosshead);

struct StepCase {
  float step;
  std::size_t dataLines;
  float lastAngle;
};

TEST(RevolutionAngles, EndAtTheLastMultipleNotAbove360) {
  // clang-format off
  const StepCase cases[] = {
      {10, 37, 360}, {45, 9, 360}, {7, 52, 357}, {0.1f, 3601, 360}, {0.01f, 36001, 360},
      {0, 36001, 360}, {-5, 36001, 360}, {std::nanf(""), 36001, 360}, {360, 2, 360},
  };
  // clang-format on
  for (const StepCase& c : cases) {
    const std::vector<float> a = RevolutionAngles(c.step);
    ASSERT_EQ(a.size(), c.dataLines) << c.step;
    EXPECT_EQ(a.front(), 0);
    EXPECT_NEAR(a.back(), c.lastAngle, 1e-3) << c.step;
  }
}

TEST_P(PathsOnBothGears, TableHasALinePerAngleAndLeavesTheGearAsItWas) {
  auto gear = MakeGear(GetParam());
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  ws->run.DriverAngle = 123;
  SolveAndMap(*ws);
  ws->pivotSlots.Slot(1) = {kCrankPin, 1};
  ws->pivotSlots.Slot(3) = {kCrosshead, 1};
  const PivotTable before = ws->pivots;
  const std::vector<int> slots = SlotPivots(*ws);
  EXPECT_EQ(slots, (std::vector<int>{kCrankPin, 0, kCrosshead, 0, 0, 0}));  // never assigned: 0

  for (const StepCase& c : {StepCase{10, 37, 360}, StepCase{45, 9, 360}}) {
    const std::vector<std::string> lines = PivotDataTableLines(*ws, slots, c.step, "D", "T");
    ASSERT_EQ(lines.size(), kHeaderLines + c.dataLines);
    EXPECT_EQ(lines[0], "Pivot Data   Nominal     D   T");
    EXPECT_EQ(lines[1].substr(0, 19), "       Reverse Arm ");
    EXPECT_EQ(lines[1].substr(26, 17), "      Step Angle ");
    EXPECT_EQ(lines[4].substr(0, 7), "   0.00");
    EXPECT_EQ(lines.back().substr(0, 7), " 360.00");
  }
  const std::vector<std::string> lines = PivotDataTableLines(*ws, slots, 90, "", "");
  // Angle 7, then V1 (7) and H1 (7), then V and H of slots 2 to 6 (9 and 7), with their gaps.
  const std::string& at90 = lines[5];
  EXPECT_EQ(at90.size(), 7u + 3 + 7 + 2 + 7 + 5 * (3 + 9 + 2 + 7));
  // Slot 2 was never assigned: pivot 0, the origin.
  EXPECT_EQ(at90.substr(7 + 3 + 7 + 2 + 7, 3 + 9 + 2 + 7), "       0.000    0.000");
  // The crank pin of slot 1 at 90 degrees lies a crank radius below the axle.
  EXPECT_NE(at90.substr(10, 7), lines[4].substr(10, 7));

  EXPECT_EQ(ws->run.DriverAngle, 123);
  EXPECT_EQ(ws->run.StepAngle, 10);
  EXPECT_EQ(ws->pivots.H, before.H);
  EXPECT_EQ(ws->pivots.V, before.V);
}

TEST_P(PathsOnBothGears, SweepNamesBadIndicesAsNothing) {
  auto gear = MakeGear(GetParam());
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  ws->pivotSlots.Slot(2).PivotIndex = 1e9f;
  ws->pivotSlots.Slot(4).PivotIndex = std::nanf("");
  ws->pivotSlots.Slot(5).PivotIndex = -3;
  const std::vector<int> slots = SlotPivots(*ws);
  EXPECT_EQ(slots[1], -1);
  EXPECT_EQ(slots[3], -1);
  EXPECT_EQ(slots[4], -1);
  const std::vector<std::string> lines = PivotDataTableLines(*ws, slots, 45, "", "");
  // The columns of a slot that names no pivot are blank.
  EXPECT_EQ(lines[4].substr(7 + 3 + 7 + 2 + 7, 3 + 9 + 2 + 7), std::string(21, ' '));
  const std::vector<int> pivots{0, ws->pivots.count - 1, ws->pivots.count};
  const std::vector<PivotPathRow> rows = SweepPivotPaths(*ws, pivots, 90);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(std::isnan(rows[0].H[2]));
  EXPECT_FALSE(std::isnan(rows[0].H[1]));
}

// A gigantic figure (a pivot dimension typed as 1e42 is kept as the largest float) would be cut
// to its first ten digits, another number: the table shows it in exponent form in the same ten
// characters, so the columns after it keep their places.
TEST_P(PathsOnBothGears, GiganticFiguresKeepToTenCharacters) {
  auto gear = MakeGear(GetParam());
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  const auto dims = gear->FrameDimensions();
  const auto fixed = std::find_if(dims.begin(), dims.end(),
                                  [](const DimensionInfo& d) { return d.axis == Axis::V; });
  ASSERT_NE(fixed, dims.end());
  ASSERT_TRUE(SetDimension(*ws, fixed->id, 3.4028235e38f));
  ws->pivotSlots.Slot(1) = {static_cast<float>(fixed->pivot), 1};
  ws->run.RevArmPos = -3.4028235e38f;
  const std::vector<std::string> lines = PivotDataTableLines(*ws, SlotPivots(*ws), 90, "", "");
  EXPECT_EQ(lines[1], "       Reverse Arm -3.403e+38      Step Angle  90.000");
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(7, 3 + 10), "   3.4028e+38") << lines[i];
    EXPECT_EQ(lines[i].size(), lines[kHeaderLines].size()) << lines[i];
  }
}

}  // namespace
}  // namespace gearsim
