// Time-of-day seeding and the dot generator.
#include "render/steam_random.h"

#include <chrono>

namespace gearsim {

std::uint32_t TimeOfDaySeed() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  constexpr long long kMsPerDay = 24LL * 60 * 60 * 1000;
  return static_cast<std::uint32_t>(((ms % kMsPerDay) + kMsPerDay) % kMsPerDay);
}

int SteamRandom::Rand(int n) {
  if (n <= 0) return 0;
  state_ = state_ * 134775813u + 1u;
  // The high bits of the product spread the state over 0..n-1 without a modulo bias worth noting
  // for a dot pattern, and the result is always below n.
  return static_cast<int>((static_cast<std::uint64_t>(state_) * static_cast<std::uint32_t>(n)) >>
                          32);
}

}  // namespace gearsim
