// The 64 Hz pacing of the animation tick.
#include "ui/main/tick_pacer.h"

#include <gtest/gtest.h>

namespace gearsim {
namespace {

using namespace std::chrono_literals;

TEST(TickPacer, KeepsSixtyFourTicksASecondInWholeMilliseconds) {
  TickPacer pacer;
  auto now = TickPacer::Clock::time_point{} + 1s;
  pacer.Restart(now);
  int first = pacer.DelayTo(now);
  EXPECT_EQ(first, 16);  // 15.625 rounded
  // The timer fires after the delay it was given; the tick itself takes a millisecond.
  now += std::chrono::milliseconds(first);
  std::chrono::milliseconds total{first};
  for (int i = 0; i < 63; ++i) {
    now += 1ms;
    const int delay = pacer.NextDelayMs(now);
    EXPECT_GE(delay, 13);
    EXPECT_LE(delay, 15);
    now += std::chrono::milliseconds(delay);
    total += 1ms + std::chrono::milliseconds(delay);
  }
  // 64 ticks in a second, without drift.
  EXPECT_LE(std::chrono::abs(total - 1000ms), 1ms);
}

TEST(TickPacer, ALateTickDoesNotStartABurst) {
  TickPacer pacer;
  auto now = TickPacer::Clock::time_point{} + 1s;
  pacer.Restart(now);
  now += 200ms;  // a long stall, e.g. a modal loop that blocked the timer
  EXPECT_EQ(pacer.NextDelayMs(now), 0);
  // After the stall the schedule continues from the late tick, one period at a time.
  EXPECT_EQ(pacer.NextDelayMs(now), 16);
}

}  // namespace
}  // namespace gearsim
