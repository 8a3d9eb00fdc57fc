// The one wrap of an angle, the sweeps' guard on it and its signed reading, at the turn's ends.
#include "model/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gearsim {
namespace {

TEST(Angles, OneWrapLandsInOneTurnAndKeepsNotANumber) {
  struct Case {
    double in, wrapped, signedReading;
  };
  // Each row pins two ranges: the wrap lands in 0 up to but not including 360, and the signed
  // reading runs from above -180 up to 180, so -180 reads as 180 and 190 as -170. The 1e-300 row
  // must come back exactly, which adding and then subtracting 360 would lose.
  const Case cases[] = {
      {0, 0, 0},
      {360, 0, 0},
      {720.5, 0.5, 0.5},
      {-90, 270, -90},
      {180, 180, 180},
      {-180, 180, 180},
      {190, 190, -170},
      {-360.25, 359.75, -0.25},
      {1e-300, 1e-300, 1e-300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wrap360(c.in), c.wrapped) << c.in;
    EXPECT_EQ(SignedDegrees(c.in), c.signedReading) << c.in;
  }
  // NaN compares unequal even to itself, hence isnan. Infinity has no place in a turn and becomes
  // NaN too.
  EXPECT_TRUE(std::isnan(Wrap360(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(Wrap360(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(SignedDegrees(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Angles, SweepAngleKeepsTheTurnsEndAndStartsAgainFromZeroWhenNotFinite) {
  EXPECT_EQ(WrapAngle(356.0f + 4.0f), 360.0f);
  EXPECT_EQ(WrapAngle(720.0f), 360.0f);
  EXPECT_EQ(WrapAngle(364.0f), 4.0f);
  EXPECT_EQ(WrapAngle(0.0f), 0.0f);
  EXPECT_EQ(WrapAngle(-8.0f), 352.0f);
  // Equality would accept -0.0f as zero, so the sign bit is checked directly.
  EXPECT_FALSE(std::signbit(WrapAngle(-360.0f)));
  // At this size subtracting 360 leaves a float unchanged, so the expected value is the fmod
  // remainder.
  EXPECT_EQ(WrapAngle(1e30f), std::fmod(1e30f, 360.0f));
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()})
    EXPECT_EQ(WrapAngle(bad), 0.0f);
}

}  // namespace
}  // namespace gearsim
