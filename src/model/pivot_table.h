// Every joint of the simulated gear: model position (H, V) and screen position (X, Y).
#pragma once

#include <array>
#include <cstdint>

namespace gearsim {

inline constexpr int kMaxPivots = 80;
inline constexpr int kRefPoint1 = 19;
inline constexpr int kRefPoint2 = 20;

struct PivotTable {
  int count = kMaxPivots;  // 80 chain-driven, 50 conjugated
  std::array<float, kMaxPivots> H{};
  std::array<std::int32_t, kMaxPivots> X{};
  std::array<float, kMaxPivots> V{};
  std::array<std::int32_t, kMaxPivots> Y{};

  // Whether i names a pivot of this gear: the check every index from a table or a file passes
  // before it reaches the arrays.
  bool Holds(int i) const { return i >= 0 && i < count && i < kMaxPivots; }
  friend bool operator==(const PivotTable&, const PivotTable&) = default;
};

}  // namespace gearsim
