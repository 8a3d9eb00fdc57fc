// The reverse range's rules for a gear that runs forward above mid gear and for one that runs
// forward below it: full gear, the forward side of an offset, the clamp and the offset lists.
#include "model/reverse_range.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/view_transform.h"

namespace gearsim {
namespace {

TEST(ReverseRange, FullGearAndTheForwardSideFollowTheGearsSense) {
  struct Case {
    int sense;
    float forward, reverse, forwardOffset;
    bool aboveRunsForward;
  };
  for (const Case& c : {Case{1, 2.5f, 1.5f, 0.5f, true}, Case{-1, 1.5f, 2.5f, -0.5f, false}}) {
    const ReverseRange r{2.0f, 0.5f, 0.75f, c.sense};
    EXPECT_EQ(r.FullForward(), c.forward) << c.sense;
    EXPECT_EQ(r.FullReverse(), c.reverse) << c.sense;
    EXPECT_EQ(r.FullForwardOffset(), c.forwardOffset) << c.sense;
    EXPECT_EQ(r.RunsForward(0.1f), c.aboveRunsForward) << c.sense;
    EXPECT_EQ(r.RunsForward(-0.1f), !c.aboveRunsForward) << c.sense;
    EXPECT_TRUE(r.RunsForward(0)) << c.sense;  // mid gear counts forward
  }
}

TEST(ReverseRange, ClampKeepsAnEmptySlotAndHoldsToMaxEvenWhenMaxIsNegative) {
  const ReverseRange r{2.0f, 0.5f, 0.75f, 1};
  EXPECT_EQ(r.Clamp(0), 0);
  EXPECT_EQ(r.Clamp(9), 2.75f);
  EXPECT_EQ(r.Clamp(-9), 1.25f);
  EXPECT_EQ(r.Clamp(2.1f), 2.1f);
  const ReverseRange inverted{2.0f, 0.5f, -0.75f, 1};
  EXPECT_EQ(inverted.Clamp(2.0f), 1.25f);  // the upper bound wins, as the two comparisons order it
}

TEST(ReverseRange, ClampToNormHoldsEveryPositionToFullGear) {
  const ReverseRange r{2.0f, 0.5f, 0.75f, -1};
  EXPECT_EQ(r.ClampToNorm(9), 2.5f);
  EXPECT_EQ(r.ClampToNorm(-9), 1.5f);
  EXPECT_EQ(r.ClampToNorm(0), 1.5f);  // no empty slot here: the caller keeps those
  EXPECT_EQ(r.ClampToNorm(2.1f), 2.1f);
  const ReverseRange inverted{2.0f, -0.5f, 0.75f, 1};
  EXPECT_EQ(inverted.ClampToNorm(2.0f), 1.5f);  // a negative Norm: the upper bound wins
}

void ExpectOffsets(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;
}

TEST(ReverseRange, ScrollRangeAndSideOffsets) {
  const ReverseRange r{0, 0.4f, 0.6f, -1};
  EXPECT_EQ(r.ScrollRange(), (RevArmScrollRange{-600, 600}));
  // The forward side first, which lies below mid gear in this gear.
  ExpectOffsets(r.SideOffsets(3), {-0.2f, -0.4f, -0.6f, 0.2f, 0.4f, 0.6f});
  ExpectOffsets(r.SideOffsets(6, 3), {-0.3f, -0.6f, 0.3f, 0.6f});
  EXPECT_TRUE(r.SideOffsets(0).empty());
  // A huge Max is clamped like a screen coordinate.
  EXPECT_EQ((ReverseRange{0, 0, 1e30f, 1}.ScrollRange().max), kScreenLimit);
}

}  // namespace
}  // namespace gearsim
