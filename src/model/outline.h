// Screen points of the cylinder and valve outlines: the fixed bores and ports, and the moving
// pistons and valve heads, in blocks per cylinder.
#pragma once

#include <array>

#include "model/view_transform.h"

namespace gearsim {

inline constexpr int kFixedOutlineMax = 58;
inline constexpr int kMovingOutlineMax = 54;

struct Outlines {
  std::array<ScreenPoint, kFixedOutlineMax> fixed{};    // FixedOutline
  std::array<ScreenPoint, kMovingOutlineMax> moving{};  // MovingOutline
  friend bool operator==(const Outlines&, const Outlines&) = default;
};

}  // namespace gearsim
