// The "Valve Events" window as a designer uses it: opened from its menu item, it fills its table
// in slices without touching the running gear, and computes again when a dimension changes (by
// any path: the window watches the dimensions themselves), and back when the change is undone.
#include "ui/diagrams/valve_events_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <memory>

#include "gears/chain/chain_ids.h"
#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"
#include "model/workspace.h"
#include "support/qt_test_app.h"
#include "ui/main/main_form.h"

namespace gearsim {
namespace {

void Finish(TValveEvents& w) {
  for (int i = 0; i < 1000 && w.Computing(); ++i) w.SliceTimer();
}

TEST(ValveEventsWindow, FillsInSlicesOnACopyAndFollowsTheDimensions) {
  testing::TestApp();
  auto gear = MakeGear("corvane");
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  SolveAndMap(*ws);
  TMainForm form(*ws);
  TValveEvents& window = WireValveEventsCommand(form, *ws);
  QAction* item = form.Command(MainCommand::ValveEvents);
  ASSERT_TRUE(item->isEnabled());
  EXPECT_EQ(item->text(), "&ValveEvents");
  const float angle = ws->run.DriverAngle, revArm = ws->run.RevArmPos;
  const auto pivots = ws->pivots.H;

  item->trigger();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Valve Events");
  ASSERT_TRUE(window.Computing());
  window.SliceTimer();
  // One slice is one row: the rest waits for later slices, the animation runs in between.
  EXPECT_TRUE(window.Computing());
  EXPECT_EQ(window.SlicesDone(), 1);
  Finish(window);
  ASSERT_TRUE(window.Shown().has_value());
  EXPECT_EQ(window.Shown()->rows.size(), 37u);
  EXPECT_EQ(window.Table()->rowCount(), 3 * 37);
  EXPECT_TRUE(window.Aims()->text().contains("Cylinder L"));
  EXPECT_EQ(ws->run.DriverAngle, angle);
  EXPECT_EQ(ws->run.RevArmPos, revArm);
  EXPECT_EQ(ws->pivots.H, pivots);

  // Nothing changed: no new table.
  window.WatchTimer();
  EXPECT_FALSE(window.Computing());
  const auto cutoff = [&] { return window.Shown()->rows[18].cyl[0].front.cutoff->percent; };
  const double before = cutoff();
  const QString cellBefore = window.Table()->item(18, 4)->text();

  const float width = GetDimension(*ws, chain::kValveEndWidthFront);
  ASSERT_TRUE(EnterDimension(*ws, chain::kValveEndWidthFront, width + 0.05f));
  window.WatchTimer();
  ASSERT_TRUE(window.Computing());
  Finish(window);
  EXPECT_LT(cutoff(), before - 0.1);  // more lap, earlier cut-off
  EXPECT_NE(window.Table()->item(18, 4)->text(), cellBefore);

  ASSERT_TRUE(EnterDimension(*ws, chain::kValveEndWidthFront, width));
  window.WatchTimer();
  Finish(window);
  EXPECT_EQ(cutoff(), before);
  window.close();
  EXPECT_FALSE(window.Computing());
}

}  // namespace
}  // namespace gearsim
