// The control strip's own rules: a bar's position stays in its range and runs its handler only
// when it changes, and the captions follow the switches they show.
#include "controls/control_strip.h"

#include <gtest/gtest.h>

#include <vector>

namespace gearsim {
namespace {

using C = StripControl;

TEST(ControlStrip, APositionIsClampedAndRunsTheHandlerOnlyWhenItChanges) {
  ControlStrip strip;
  std::vector<int> seen;
  strip.SetBarHandler(C::SBZoom, [&](int position) { seen.push_back(position); });
  const StripControlState& bar = strip.State(C::SBZoom);
  EXPECT_TRUE(strip.SetPosition(C::SBZoom, bar.max + 50));
  EXPECT_FALSE(strip.SetPosition(C::SBZoom, bar.max)) << "already there";
  EXPECT_TRUE(strip.SetPosition(C::SBZoom, bar.min - 1));
  EXPECT_EQ(seen, (std::vector<int>{bar.max, bar.min}));

  // A narrower range brings the position in and runs the handler for that move.
  strip.SetRange(C::SBZoom, -5, 5);
  EXPECT_EQ(strip.State(C::SBZoom).position, -5);
  EXPECT_EQ(seen.back(), -5);
  // An empty range collapses onto its minimum.
  strip.SetRange(C::SBZoom, 3, 1);
  EXPECT_EQ(strip.State(C::SBZoom).max, 3);
  EXPECT_EQ(strip.State(C::SBZoom).position, 3);
}

TEST(ControlStrip, CaptionsFollowTheSwitches) {
  ControlStrip strip;
  // Start-up: the gear runs, the bars are not switched on by their item, the font is normal.
  EXPECT_TRUE(strip.Running());
  EXPECT_EQ(strip.State(C::Run).caption, captions::kStop);
  EXPECT_FALSE(strip.PanZoomShown());
  EXPECT_EQ(strip.Command(MainCommand::SetPanZoom).caption, captions::kPanZoomOn);
  EXPECT_FALSE(strip.LargeFont());
  EXPECT_EQ(strip.Command(MainCommand::LargeFont).caption, captions::kLargeFont);

  strip.SetRunning(false);
  EXPECT_EQ(strip.State(C::Run).caption, captions::kRun);
  strip.SetPanZoomShown(true);
  EXPECT_EQ(strip.Command(MainCommand::SetPanZoom).caption, captions::kPanZoomOff);
  strip.ResetPanZoomAfterScreenData();
  EXPECT_FALSE(strip.PanZoomShown());
  EXPECT_EQ(strip.Command(MainCommand::SetPanZoom).caption, captions::kPanZoomOnAfterScreenData);
  strip.SetLargeFont(true);
  EXPECT_EQ(strip.Command(MainCommand::LargeFont).caption, captions::kSmallFont);
}

}  // namespace
}  // namespace gearsim
