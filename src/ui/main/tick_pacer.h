// Paces the animation at 64 ticks a second. The gear's step settings were made for a timer that
// fires at the system tick of about 64 Hz, so the tick keeps that rate: each tick is one solve,
// one frame and one advance, with no time base and no skipped frames. Qt timers take whole
// milliseconds, so the pacer keeps an absolute 15.625 ms schedule and hands out the whole
// milliseconds to the next deadline; a tick that comes late restarts the schedule instead of
// running several ticks in a burst.
#pragma once

#include <chrono>

namespace gearsim {

class TickPacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::microseconds kPeriod{15625};

  // The schedule starts at `now`: the first tick is one period later.
  void Restart(Clock::time_point now) { next_ = now + kPeriod; }

  // Called when a tick has run: the delay in whole milliseconds until the next one.
  int NextDelayMs(Clock::time_point now) {
    next_ += kPeriod;
    if (next_ < now) next_ = now;  // fell behind: no catching up
    return DelayTo(now);
  }

  // Delay from `now` to the pending deadline, rounded to the nearest millisecond.
  int DelayTo(Clock::time_point now) const {
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(next_ - now);
    if (wait.count() <= 0) return 0;
    return static_cast<int>((wait.count() + 500) / 1000);
  }

 private:
  Clock::time_point next_{};
};

}  // namespace gearsim
