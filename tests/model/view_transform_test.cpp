// Mapping between model units and pixels, and the rounding that keeps it safe.
#include "model/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gearsim {
namespace {

// Checks that rounding to pixels sends halves to the even neighbour and keeps NaN and huge values
// within the screen limit, and that a point mapped to the screen and back is unchanged.
TEST(RoundToScreen, HalvesGoToEven) {
  EXPECT_EQ(RoundToScreen(0.5), 0);
  EXPECT_EQ(RoundToScreen(1.5), 2);
  EXPECT_EQ(RoundToScreen(2.5), 2);
  EXPECT_EQ(RoundToScreen(-0.5), 0);
  EXPECT_EQ(RoundToScreen(-1.5), -2);
  EXPECT_EQ(RoundToScreen(2.4999), 2);
}

TEST(RoundToScreen, NanAndHugeValuesAreSafe) {
  EXPECT_EQ(RoundToScreen(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(RoundToScreen(1e300), kScreenLimit);
  EXPECT_EQ(RoundToScreen(-std::numeric_limits<double>::infinity()), -kScreenLimit);
}

TEST(ViewTransform, MapsAndMapsBack) {
  const ViewTransform v{22, 110, 350};
  const ScreenPoint s = MapToScreen(v, 1.0, 2.0);
  // x is 1 * 22 + 110 = 132. y is 350 - 2 * 22 = 306, because model heights grow upwards and pixel
  // rows downwards.
  EXPECT_EQ(s, (ScreenPoint{132, 306}));
  const ModelPoint m = MapToModel(v, s.x, s.y);
  EXPECT_DOUBLE_EQ(m.h, 1.0);
  EXPECT_DOUBLE_EQ(m.v, 2.0);
}

}  // namespace
}  // namespace gearsim
