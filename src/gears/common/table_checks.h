// Compile-time checks of a gear's tables: registries in ascending id order, and every pivot a
// table names inside the gear's pivot table.
#pragma once

#include <initializer_list>
#include <span>

#include "model/dimension_set.h"

namespace gearsim {

constexpr bool IdsAscend(std::span<const DimensionInfo> table) {
  for (std::size_t i = 1; i < table.size(); ++i)
    if (table[i].id <= table[i - 1].id) return false;
  return true;
}

constexpr bool IsPivot(int index, int pivotCount) { return index >= 0 && index < pivotCount; }

// Every pivot-stored dimension names a pivot of the table.
constexpr bool PivotsInRange(std::span<const DimensionInfo> table, int pivotCount) {
  for (const DimensionInfo& d : table)
    if (d.pivot != -1 && !IsPivot(d.pivot, pivotCount)) return false;
  return true;
}

constexpr bool AllPivots(std::initializer_list<int> indices, int pivotCount) {
  for (int i : indices)
    if (!IsPivot(i, pivotCount)) return false;
  return true;
}

}  // namespace gearsim
