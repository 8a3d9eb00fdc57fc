// The step rule of the jog scroll bars.
#include "model/scroll_step.h"

#include <gtest/gtest.h>

namespace gearsim {
namespace {

// One change of a bar followed by its owner's reset to 0, as the handlers do it.
double Gesture(ScrollStepState& s, int position, const ScrollStepRule& rule) {
  const double d = ScrollStep(s, position, rule);
  EXPECT_EQ(ScrollStep(s, 0, rule), 0) << "the reset to 0 moves nothing";
  return d;
}

TEST(ScrollStep, ClicksMoveInTheBarsDirection) {
  ScrollStepState s;
  EXPECT_DOUBLE_EQ(Gesture(s, 1, kPanZoomStep), 0.1);
  EXPECT_EQ(s.p1, 0);
  EXPECT_EQ(s.p2, 1);
  EXPECT_DOUBLE_EQ(Gesture(s, 1, kPanZoomStep), 0.1) << "a second arrow click moves again";
  EXPECT_DOUBLE_EQ(Gesture(s, -1, kPanZoomStep), -0.1);
  EXPECT_DOUBLE_EQ(Gesture(s, 10, kPanZoomStep), 1.0);
  EXPECT_DOUBLE_EQ(Gesture(s, 10, kPanZoomStep), 1.0);
  EXPECT_DOUBLE_EQ(Gesture(s, -10, kPanZoomStep), -1.0);
}

TEST(ScrollStep, DragSignFollowsTheThumbSinceTheLastNonZeroPosition) {
  ScrollStepState s;
  EXPECT_DOUBLE_EQ(Gesture(s, 35, kPanZoomStep), 3.5);    // up from 0
  EXPECT_DOUBLE_EQ(Gesture(s, 20, kPanZoomStep), -2.0);   // below the last 35
  EXPECT_DOUBLE_EQ(Gesture(s, 50, kPanZoomStep), 5.0);    // above the last 20
  EXPECT_DOUBLE_EQ(Gesture(s, -30, kPanZoomStep), -3.0);  // negative, below the last 50
  EXPECT_DOUBLE_EQ(Gesture(s, -20, kPanZoomStep), 2.0);   // negative, above the last -30
}

TEST(ScrollStep, OtherBarsUseTheirOwnDivisorAndTrackStep) {
  const ScrollStepRule jog{1000, 25};
  ScrollStepState s;
  EXPECT_DOUBLE_EQ(Gesture(s, 25, jog), 0.025);
  EXPECT_DOUBLE_EQ(Gesture(s, 25, jog), 0.025) << "a track click repeats in the same direction";
  EXPECT_DOUBLE_EQ(Gesture(s, -1, jog), -0.001);
  // Ten is a track click only for the pan and zoom bars.
  ScrollStepState t;
  t.p2 = 40;
  EXPECT_DOUBLE_EQ(ScrollStep(t, 10, jog), -0.01);
}

}  // namespace
}  // namespace gearsim
