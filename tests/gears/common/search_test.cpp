// The stepping search shared by both gears: where it stops, how many passes it takes, and how it
// gives up.
#include "gears/common/search.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gearsim {
namespace {

TEST(StepSearch, ConvergesOnTheCrossingFromBelow) {
  RunState rs;
  rs.SearchTolerance = 0.00001f;
  float x = 0;
  int passes = 0;
  const bool ok = StepSearch(rs, x, 0.5f, 1.0f, [&](float at) {
    ++passes;
    return at < 1.2345f;  // the loop is open until x reaches the crossing
  });
  EXPECT_TRUE(ok);
  EXPECT_NEAR(x, 1.2345f, 5 * 0.00001f);
  EXPECT_FALSE(rs.ErrorFlag);
  // Steps 0.5, 0.1, ..., 0.000032: the search ends when the step falls to 0.0000064.
  EXPECT_NEAR(rs.SearchStep, 0.0000064f, 1e-9f);
  EXPECT_LT(passes, 60);
}

TEST(StepSearch, SearchesDownwardsWithANegativeDirection) {
  RunState rs;
  float x = 3;
  EXPECT_TRUE(StepSearch(rs, x, 0.5f, -1.0f, [](float at) { return at > -0.75f; }));
  EXPECT_NEAR(x, -0.75f, 5 * rs.SearchTolerance);
}

TEST(StepSearch, GivesUpOnTheThousandAndFirstPass) {
  for (bool check : {true, false}) {
    RunState rs;
    rs.ErrorCheckEnabled = check;
    rs.SearchTolerance = 0.0001f;
    float x = 0;
    int passes = 0;
    EXPECT_FALSE(StepSearch(rs, x, 0.5f, 1.0f, [&](float) {
      ++passes;
      return true;  // never closes
    }));
    EXPECT_EQ(passes, 1001);
    EXPECT_EQ(rs.ErrorFlag, check);
    EXPECT_FLOAT_EQ(rs.SearchStep, 0.0001f - 1);
  }
}

TEST(StepSearch, NaNLoopEndsLikeAClosedOne) {
  RunState rs;
  float x = 0;
  int passes = 0;
  // A NaN distance compares false: the loop reads as closed and the step shrinks to the end.
  EXPECT_TRUE(StepSearch(rs, x, 0.5f, 1.0f, [&](float) {
    ++passes;
    return std::nanf("") > 1.0f;
  }));
  EXPECT_LT(passes, 20);
}

}  // namespace
}  // namespace gearsim
