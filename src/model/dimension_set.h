// The editable dimensions of a gear, addressed by VariableId, and the registry that names them.
//
// Both gears keep their dimensions in one flat array indexed by VariableId (frame dimensions
// 1..99, cylinder dimensions 101..). A gear's registry says which ids exist, what the user calls
// them, their nominal values and whether a dimension lives in the pivot table instead (a fixed
// pivot coordinate such as the expansion link pivot).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace gearsim {

inline constexpr int kMaxVariableId = 127;

enum class DimKind { Length, Angle };
enum class Axis { None, H, V };

struct DimensionInfo {
  int id;
  std::string_view variableName;  // empty when the dimension has no variable name
  std::string_view field;         // the dimension's field name, e.g. "DriverDia"
  DimKind kind;
  float nominal;
  int pivot = -1;          // pivot index when the dimension is stored in the PivotTable
  Axis axis = Axis::None;  // which coordinate of that pivot
};

// Every dimension of the active gear as a 32-bit float, by VariableId. Slots of ids that the
// gear does not define, and of pivot-stored dimensions, are unused.
struct DimensionSet {
  std::array<float, kMaxVariableId + 1> value{};

  float& operator[](int id) { return value[static_cast<std::size_t>(id)]; }
  float operator[](int id) const { return value[static_cast<std::size_t>(id)]; }
  friend bool operator==(const DimensionSet&, const DimensionSet&) = default;
};

// Looks an id up in a registry table; nullptr when the table has no such id.
const DimensionInfo* FindDimension(std::span<const DimensionInfo> table, int id);

}  // namespace gearsim
