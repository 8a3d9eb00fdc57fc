// The guarded primitives: what they return and when they raise the error flag.
#include "model/guards.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gearsim {
namespace {

enum class Guard { Sqrt, Div, Ratio };

struct GuardCase {
  Guard guard;
  float in;
  float searchStep;
  float out;
  bool raises;
};

class GuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GuardTest, ReturnsAndRaises) {
  const GuardCase& c = GetParam();
  for (bool check : {true, false}) {
    RunState rs;
    rs.ErrorCheckEnabled = check;
    rs.SearchStep = c.searchStep;
    float got = 0;
    switch (c.guard) {
      case Guard::Sqrt: got = SqrtGuard(rs, c.in); break;
      case Guard::Div: got = DivGuard(rs, c.in); break;
      case Guard::Ratio: got = RatioClamp(rs, c.in); break;
    }
    EXPECT_EQ(got, c.out);
    EXPECT_EQ(rs.ErrorFlag, c.raises && check);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuardTest,
    ::testing::Values(GuardCase{Guard::Sqrt, 4.0f, 0, 4.0f, false},
                      GuardCase{Guard::Sqrt, 0.0f, 0, 0.0f, false},
                      GuardCase{Guard::Sqrt, -2.5f, 0, 2.5f, true},
                      GuardCase{Guard::Div, 0.0f, 0, 0.00001f, true},
                      GuardCase{Guard::Div, -0.000005f, 0, -0.00001f, true},
                      GuardCase{Guard::Div, 0.00001f, 0, 0.00001f, false},
                      GuardCase{Guard::Div, -0.00001f, 0, -0.00001f, false},
                      GuardCase{Guard::Div, 3.0f, 0, 3.0f, false},
                      GuardCase{Guard::Ratio, 0.5f, 0, 0.5f, false},
                      GuardCase{Guard::Ratio, 1.2f, 0.5f, 0.999999f, false},
                      GuardCase{Guard::Ratio, 1.2f, 0.00001f, 0.999999f, true},
                      GuardCase{Guard::Ratio, -1.2f, 0.00001f, -0.999999f, true},
                      GuardCase{Guard::Ratio, -1.2f, -0.99999f, -0.999999f, true}));

TEST(GuardTest, NeverClearsTheFlag) {
  RunState rs;
  rs.ErrorFlag = true;
  SqrtGuard(rs, 1);
  DivGuard(rs, 1);
  RatioClamp(rs, 0);
  EXPECT_TRUE(rs.ErrorFlag);
}

TEST(GuardTest, ClampedArcsineIsFinite) {
  RunState rs;
  EXPECT_TRUE(std::isfinite(Asin(RatioClamp(rs, 5.0f))));
  EXPECT_NEAR(Asin(0.5), std::asin(0.5), 1e-12);
}

}  // namespace
}  // namespace gearsim
