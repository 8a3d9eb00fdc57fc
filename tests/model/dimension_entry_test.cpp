// The Norm/Max entry rules of the two reverse-arm limits, for both gears through their ids,
// and the routing of other entries through the registry.
#include "model/dimension_entry.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"

namespace gearsim {
namespace {

class DimensionEntryTest : public ::testing::TestWithParam<const char*> {
 protected:
  DimensionEntryTest() : gear(MakeGear(GetParam())), ws(std::make_unique<Workspace>(*gear)) {
    StartUp(*ws);
  }
  float Norm() const { return GetDimension(*ws, gear->RevArmToCentNormId()); }
  float Max() const { return GetDimension(*ws, gear->RevArmToCentMaxId()); }
  // Writes both limits through SetDimension rather than the entry functions under test, so each
  // test picks its own starting pair.
  void SetLimits(float norm, float max) {
    SetDimension(*ws, gear->RevArmToCentNormId(), norm);
    SetDimension(*ws, gear->RevArmToCentMaxId(), max);
  }

  // Members are initialised in declaration order, so gear must stay above ws: the workspace is
  // built from *gear, and is destroyed before it.
  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;
};

TEST_P(DimensionEntryTest, NormAboveMaxIsPulledDownAndClampsTheFilledSlots) {
  SetLimits(0.4f, 0.5f);
  const float c = ws->run.RevArmCentre;
  // Slots 2, 3 and 9 lie outside c ± 0.5, slots 1 and 5 inside, and the zeros stand for empty
  // slots. Entering 0.6 stores 0.5, the Max, so c - 2 becomes c - 0.5 while c + 0.1 stays.
  ws->run.RevArmSet = {0, c, c - 2, c + 2, 0, c + 0.1f, 0, 0, 0, c - 0.7f};
  const RevArmScrollRange range = SetRevArmToCentNorm(*ws, 0.6f);
  EXPECT_EQ(Norm(), 0.5f);
  EXPECT_EQ(Max(), 0.5f);
  EXPECT_EQ(ws->run.RevArmSet[1], c);
  EXPECT_EQ(ws->run.RevArmSet[2], c - 0.5f);
  EXPECT_EQ(ws->run.RevArmSet[3], c + 0.5f);
  EXPECT_EQ(ws->run.RevArmSet[4], 0);  // empty slots stay empty
  EXPECT_EQ(ws->run.RevArmSet[5], c + 0.1f);
  EXPECT_EQ(ws->run.RevArmSet[9], c - 0.5f);
  // The scroll range counts thousandths, so a limit of 0.5 gives -500 to 500.
  EXPECT_EQ(range, (RevArmScrollRange{-500, 500}));
}

TEST_P(DimensionEntryTest, NormWithinMaxChangesNothingElse) {
  SetLimits(0.4f, 0.5f);
  const auto before = ws->run.RevArmSet;
  // This value is far beyond either limit, so it would move to c + 0.5 if an entry within Max
  // clamped the slots.
  ws->run.RevArmSet[3] = ws->run.RevArmCentre + 3;
  SetRevArmToCentNorm(*ws, 0.45f);
  EXPECT_EQ(Norm(), 0.45f);
  EXPECT_EQ(ws->run.RevArmSet[3], ws->run.RevArmCentre + 3);
  EXPECT_EQ(ws->run.RevArmSet[1], before[1]);
}

TEST_P(DimensionEntryTest, MaxBelowNormIsRaisedAndClampsEverySlot) {
  SetLimits(0.4f, 0.5f);
  const float c = ws->run.RevArmCentre;
  ws->run.RevArmSet = {0, c, c - 2, c + 2, 0, 0, 0, 0, 0, 0};
  // The entry 0.3 is below the Norm of 0.4, so Max becomes 0.4 and the slots are clamped to c ±
  // 0.4.
  const RevArmScrollRange range = SetRevArmToCentMax(*ws, 0.3f);
  EXPECT_EQ(Max(), 0.4f);
  EXPECT_EQ(ws->run.RevArmSet[2], c - 0.4f);
  EXPECT_EQ(ws->run.RevArmSet[3], c + 0.4f);
  // Here a zero is clamped like any other position, whereas the Norm rule leaves it alone.
  for (std::size_t i = 4; i <= 9; ++i)
    EXPECT_EQ(ws->run.RevArmSet[i], c - 0.4f) << i;  // empty slots become the lower bound
  EXPECT_EQ(range, (RevArmScrollRange{-400, 400}));
}

TEST_P(DimensionEntryTest, MaxAboveNormSetsTheRangeOnly) {
  SetLimits(0.4f, 0.5f);
  const auto before = ws->run.RevArmSet;
  // 0.7506 is 750.6 thousandths and must round to 751; truncation would give 750.
  EXPECT_EQ(SetRevArmToCentMax(*ws, 0.7506f), (RevArmScrollRange{-751, 751}));
  EXPECT_EQ(Max(), 0.7506f);
  EXPECT_EQ(ws->run.RevArmSet, before);
  // A huge or NaN limit still gives a range inside the int range.
  EXPECT_EQ(SetRevArmToCentMax(*ws, 1e30f).max, kScreenLimit);
  // The NaN is stored with SetDimension, past the Max entry rule, so the range calculation itself
  // has to turn it into 0 to 0.
  SetDimension(*ws, gear->RevArmToCentMaxId(), std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(ReverseRangeOf(*ws).ScrollRange(), (RevArmScrollRange{0, 0}));
}

TEST_P(DimensionEntryTest, EnterDimensionRoutesByIdAndRefusesUnknownIds) {
  SetLimits(0.4f, 0.5f);
  // 0.9 is above the Max of 0.5, so reading back 0.5 shows that the entry was limited and not just
  // stored.
  EXPECT_TRUE(EnterDimension(*ws, gear->RevArmToCentNormId(), 0.9f));
  EXPECT_EQ(Norm(), 0.5f);  // went through the Norm rule
  constexpr int kStroke = chain::kStroke;
  static_assert(kStroke == conjugated::kStroke);  // one id serves both gears
  EXPECT_TRUE(EnterDimension(*ws, kStroke, 4.5f));
  EXPECT_EQ(GetDimension(*ws, kStroke), 4.5f);
  EXPECT_FALSE(EnterDimension(*ws, 99, 1));
  EXPECT_FALSE(EnterDimension(*ws, 0, 1));
  EXPECT_FALSE(EnterDimension(*ws, 100000, 1));
}

INSTANTIATE_TEST_SUITE_P(BothGears, DimensionEntryTest, ::testing::Values("corvane", "halvorn"));

// The shown offset is kept in the run state apart from the dimension, so an entry has to update
// both. The id comes from the chain gear, so this test is not run per gear.
TEST(DimensionEntry, ChainDrawingOffsetEntryShowsTheOffset) {
  const auto gear = MakeGear("corvane");
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  EnterDimension(*ws, chain::kCentGearVertOffset, 3.5f);
  EXPECT_EQ(ws->run.CentGearShownOffset, 3.5f);
}

}  // namespace
}  // namespace gearsim
