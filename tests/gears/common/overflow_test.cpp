// Dimensions so large that the solve overflows (squares beyond the float range, infinity minus
// infinity) flag every solve of the revolution instead of giving unflagged NaN or infinite
// pivots, in both gears; so do absurd but finite ones whose pivots, travels or port openings
// land beyond any gear's size (a valve link of 1e30 moving the valve 1e30).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"
#include "model/workspace.h"

namespace gearsim {
namespace {

struct OverflowCase {
  const char* gear;
  int id;
  float value;
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
  *os << c.gear << " " << c.id << "=" << c.value;
}

class OverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(OverflowTest, EverySolveOfTheRevolutionIsFlagged) {
  const OverflowCase& c = GetParam();
  const std::unique_ptr<GearModel> gear = MakeGear(c.gear);
  ASSERT_TRUE(gear);
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  ASSERT_TRUE(EnterDimension(*ws, c.id, c.value));
  gear->MidGearPosition(*ws);
  for (float angle = 0; angle < 360; angle += 15) {
    ws->run.DriverAngle = angle;
    ws->run.ErrorFlag = false;
    gear->SolveGear(*ws);
    gear->ComputeValveEvents(*ws);
    EXPECT_TRUE(ws->run.ErrorFlag) << angle;
  }
}

INSTANTIATE_TEST_SUITE_P(
    HugeDimensions, OverflowTest,
    ::testing::Values(OverflowCase{"corvane", 47, 1e30f}, OverflowCase{"corvane", 48, 1e30f},
                      OverflowCase{"corvane", 5, 1e30f}, OverflowCase{"corvane", 6, 1e30f},
                      OverflowCase{"corvane", 103, 3.4e38f}, OverflowCase{"halvorn", 18, 1e30f},
                      OverflowCase{"halvorn", 19, 1e30f}, OverflowCase{"halvorn", 21, 1e30f},
                      // Finite figures beyond the gear's physical range: the right valve link,
                      // the radius-rod extension, the mid sprocket pivot, the valve dimensions.
                      OverflowCase{"corvane", 43, 1e30f}, OverflowCase{"corvane", 8, 1e30f},
                      OverflowCase{"corvane", 19, 1e30f}, OverflowCase{"corvane", 116, 1e30f},
                      OverflowCase{"corvane", 119, -2e4f}, OverflowCase{"halvorn", 17, 1e30f},
                      OverflowCase{"halvorn", 101, 1e30f}, OverflowCase{"halvorn", 111, 1e30f}));

}  // namespace
}  // namespace gearsim
