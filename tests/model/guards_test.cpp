// The guarded primitives: what they return and when they raise the error flag.
#include "model/guards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gearsim {
namespace {

// Selects the primitive a table row exercises, so SqrtGuard, DivGuard and RatioClamp share one row
// layout and one test body. A new enumerator also needs its own case in the switch below.
enum class Guard { Sqrt, Div, Ratio };

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// searchStep decides the outcome only in Ratio rows, and the Sqrt and Div rows leave it 0. raises
// is the flag expected while checking is enabled.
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
  // Each row runs with checking on and off, on a fresh RunState: switching it off may silence the
  // flag but must not change the returned value.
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
    // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct NaN result.
    if (std::isnan(c.out))
      EXPECT_TRUE(std::isnan(got));
    else
      EXPECT_EQ(got, c.out);
    EXPECT_EQ(rs.ErrorFlag, c.raises && check);
  }
}

// The guards return a usable argument, not the finished result: Sqrt turns 4 into 4 and -2.5 into
// 2.5. Div pushes magnitudes below 0.00001 out to that limit and keeps the sign, while the limit
// itself passes unflagged. Ratio clamps 1.2 to 0.999999 either way, but raises for a search step
// of 0.00001 or -0.99999 and not for 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, GuardTest,
    ::testing::Values(
        GuardCase{Guard::Sqrt, 4.0f, 0, 4.0f, false}, GuardCase{Guard::Sqrt, 0.0f, 0, 0.0f, false},
        GuardCase{Guard::Sqrt, -2.5f, 0, 2.5f, true},
        GuardCase{Guard::Div, 0.0f, 0, 0.00001f, true},
        GuardCase{Guard::Div, -0.000005f, 0, -0.00001f, true},
        GuardCase{Guard::Div, 0.00001f, 0, 0.00001f, false},
        GuardCase{Guard::Div, -0.00001f, 0, -0.00001f, false},
        GuardCase{Guard::Div, 3.0f, 0, 3.0f, false}, GuardCase{Guard::Ratio, 0.5f, 0, 0.5f, false},
        GuardCase{Guard::Ratio, 1.2f, 0.5f, 0.999999f, false},
        GuardCase{Guard::Ratio, 1.2f, 0.00001f, 0.999999f, true},
        GuardCase{Guard::Ratio, -1.2f, 0.00001f, -0.999999f, true},
        GuardCase{Guard::Ratio, -1.2f, -0.99999f, -0.999999f, true},
        // Values that have already overflowed pass on unchanged, flagged.
        GuardCase{Guard::Sqrt, kNaN, 0, kNaN, true}, GuardCase{Guard::Sqrt, kInf, 0, kInf, true},
        GuardCase{Guard::Sqrt, -kInf, 0, -kInf, true}, GuardCase{Guard::Div, kNaN, 0, kNaN, true},
        GuardCase{Guard::Div, kInf, 0, kInf, true}, GuardCase{Guard::Div, -kInf, 0, -kInf, true},
        GuardCase{Guard::Ratio, kNaN, 0.5f, kNaN, true}));

// The flag is sticky: good input leaves an earlier error standing.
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
  // 5 lies outside the arcsine's domain of -1 to 1; the clamp brings it to 0.999999 first.
  EXPECT_TRUE(std::isfinite(Asin(RatioClamp(rs, 5.0f))));
  EXPECT_NEAR(Asin(0.5), std::asin(0.5), 1e-12);
}

TEST(GuardTest, SolveAndValveResultsThatAreNotFiniteRaise) {
  RunState rs;
  PivotTable pivots;
  // Bounds the pivots examined to indices 0 to 49, so index 60 is ignored and 49 is the last that
  // counts.
  pivots.count = 50;
  GearOutputs out;
  ValveEvents valves;
  CheckSolveFinite(rs, pivots, out);
  CheckValvesFinite(rs, valves);
  EXPECT_FALSE(rs.ErrorFlag);
  pivots.V[60] = kNaN;  // beyond the gear's pivots: not part of its solve
  CheckSolveFinite(rs, pivots, out);
  EXPECT_FALSE(rs.ErrorFlag);
  pivots.V[49] = kNaN;
  CheckSolveFinite(rs, pivots, out);
  EXPECT_TRUE(rs.ErrorFlag);
  // A raised flag stays up, so each further check needs its own state.
  RunState rs2;
  out.SelValveTravel = kInf;
  CheckSolveFinite(rs2, PivotTable{}, out);
  EXPECT_TRUE(rs2.ErrorFlag);
  RunState rs3;
  valves.cyl[kLeftCyl].RearExhaust = -kInf;
  CheckValvesFinite(rs3, valves);
  EXPECT_TRUE(rs3.ErrorFlag);
}

TEST(GuardTest, FiguresBeyondTheGearsPhysicalRangeRaiseButTheReferencePointsAreFree) {
  const struct {
    float value;
    bool raises;
  } cases[] = {
      {kMaxGearMagnitude, false}, {-kMaxGearMagnitude, false}, {2e4f, true}, {-1e30f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Four separate states show which check raised; a shared one would let the first failure mask
    // the rest.
    RunState pivot, output, valve, reference;
    PivotTable pivots;
    pivots.V[3] = c.value;
    CheckSolveFinite(pivot, pivots, GearOutputs{});
    GearOutputs out;
    out.RightValveTravel = c.value;
    CheckSolveFinite(output, PivotTable{}, out);
    ValveEvents valves;
    valves.cyl[kRightCyl].FrontSteam = c.value;
    CheckValvesFinite(valve, valves);
    PivotTable measured;
    measured.H[kRefPoint1] = c.value;  // where the user puts a reference point is no solve
    CheckSolveFinite(reference, measured, GearOutputs{});
    EXPECT_EQ(pivot.ErrorFlag, c.raises);
    EXPECT_EQ(output.ErrorFlag, c.raises);
    EXPECT_EQ(valve.ErrorFlag, c.raises);
    EXPECT_FALSE(reference.ErrorFlag);
  }
}

}  // namespace
}  // namespace gearsim
