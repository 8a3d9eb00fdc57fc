// The eight port events of a cylinder (each port opening and closing to steam and to exhaust)
// and how they are found between two samples of a sweep: the crossing of zero by an opening,
// interpolated linearly in piston position.
#pragma once

#include <array>

#include "model/valve_events.h"

namespace gearsim {

enum class PortSide { Front, Rear };

struct PortEventRule {
  int opening;  // 0 front steam, 1 front exhaust, 2 rear steam, 3 rear exhaust
  bool opens;   // true: the opening rises through zero; false: it falls through zero
  PortSide side;
};

// In the order the port diagram tests them.
// clang-format off
inline constexpr std::array<PortEventRule, 8> kPortEventRules{{
    {0, true, PortSide::Front},
    {1, true, PortSide::Front},
    {2, true, PortSide::Rear},
    {3, true, PortSide::Rear},
    {0, false, PortSide::Front},
    {1, false, PortSide::Front},
    {2, false, PortSide::Rear},
    {3, false, PortSide::Rear},
}};
// clang-format on

struct PortSample {
  float x = 0;                  // piston position 0..640
  std::array<float, 4> open{};  // front steam, front exhaust, rear steam, rear exhaust
};

inline PortSample SampleOf(const ValveRecord& v) {
  return {v.PistonPos, {v.FrontSteam, v.FrontExhaust, v.RearSteam, v.RearExhaust}};
}

// Calls found(eventIndex, D) for every event between the two samples, in table order, with D the
// piston position at which the opening crossed zero.
template <class Found>
void DetectPortEvents(const PortSample& previous, const PortSample& current, Found&& found) {
  for (std::size_t k = 0; k < kPortEventRules.size(); ++k) {
    const PortEventRule& rule = kPortEventRules[k];
    const float o = current.open[static_cast<std::size_t>(rule.opening)];
    const float op = previous.open[static_cast<std::size_t>(rule.opening)];
    const bool happened = rule.opens ? (o >= 0 && op < 0) : (o <= 0 && op > 0);
    if (!happened) continue;
    // op - o is non-zero whenever the test above holds.
    const double d = current.x - o / (static_cast<double>(op) - o) * (previous.x - current.x);
    found(static_cast<int>(k), d);
  }
}

}  // namespace gearsim
