// The view a program starts with shows the whole gear inside the main window's frame, at every
// driver angle of a revolution and at both ends of the reverse arm's travel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "render/render_frame.h"

namespace gearsim {
namespace {

class DefaultView : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(BothGears, DefaultView, ::testing::Values("corvane", "halvorn"));

TEST_P(DefaultView, ShowsEveryPivotInsideTheFrame) {
  const std::unique_ptr<GearModel> gear = MakeGear(GetParam());
  Workspace ws(*gear);
  StartUp(ws);
  const float centre = ws.run.RevArmCentre;
  const float max = GetDimension(ws, gear->RevArmToCentMaxId());
  int minX = kMainClientWidth, maxX = 0, minY = kMainClientHeight, maxY = 0;
  for (float arm : {centre - max, centre, centre + max}) {
    for (int angle = 0; angle < 360; angle += 15) {
      ws.run.RevArmPos = arm;
      ws.run.DriverAngle = static_cast<float>(angle);
      SolveAndMap(ws);
      for (int i = 0; i < gear->PivotCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        minX = std::min(minX, ws.pivots.X[k]);
        maxX = std::max(maxX, ws.pivots.X[k]);
        minY = std::min(minY, ws.pivots.Y[k]);
        maxY = std::max(maxY, ws.pivots.Y[k]);
      }
    }
  }
  EXPECT_GE(minX, 0) << GetParam();
  EXPECT_LT(maxX, kMainClientWidth) << GetParam();
  EXPECT_GE(minY, 0) << GetParam();
  EXPECT_LT(maxY, kMainClientHeight) << GetParam();
}

}  // namespace
}  // namespace gearsim
