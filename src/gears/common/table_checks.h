// Compile-time checks of a gear's tables: registries in ascending id order, and every pivot,
// outline point or dimension a table names inside the gear's pivot table, the outline arrays or
// the dimension set.
#pragma once

#include <initializer_list>
#include <span>

#include "model/cylinder_terms.h"
#include "model/dimension_graphic.h"
#include "model/dimension_set.h"
#include "model/drawing_table.h"
#include "model/outline.h"

namespace gearsim {

constexpr bool IdsAscend(std::span<const DimensionInfo> table) {
  for (std::size_t i = 1; i < table.size(); ++i)
    if (table[i].id <= table[i - 1].id) return false;
  return true;
}

constexpr bool IsPivot(int index, int pivotCount) { return index >= 0 && index < pivotCount; }
constexpr bool IsFixedPoint(int index) { return index >= 0 && index < kFixedOutlineMax; }
constexpr bool IsMovingPoint(int index) { return index >= 0 && index < kMovingOutlineMax; }

// A slot of the dimension set (0: a term that reads nothing).
constexpr bool IsDimensionSlot(int id) { return id >= 0 && id <= kMaxVariableId; }

constexpr bool AllDimensionSlots(std::initializer_list<int> ids) {
  for (int id : ids)
    if (!IsDimensionSlot(id)) return false;
  return true;
}

constexpr bool CylindersInRange(const CylinderTable& table) {
  for (const CylinderTerms& c : table)
    if (!AllDimensionSlots({c.crank.id, c.cylinder.id, c.mainRodId})) return false;
  return true;
}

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

// A drawing step names what its primitive reads: pivots, fixed or moving outline points, the
// two ends of a line between two points, the one pivot the reverse arm moves, nothing for the
// counterweight.
constexpr bool StepInRange(const DrawStep& s, int pivotCount) {
  const int n = s.count;
  if (n > kMaxStepIndices) return false;
  const auto all = [&](auto inRange) {
    for (int k = 0; k < n; ++k)
      if (!inRange(s.idx[k])) return false;
    return true;
  };
  const auto pivot = [pivotCount](int i) { return IsPivot(i, pivotCount); };
  switch (s.prim) {
    case DrawPrim::LineRun:
    case DrawPrim::Circles:
    case DrawPrim::LargeCrosses:
    case DrawPrim::SmallCrosses: return n > 0 && all(pivot);
    case DrawPrim::FixedRun: return n > 1 && all(IsFixedPoint);
    case DrawPrim::MovingRun: return n > 1 && all(IsMovingPoint);
    case DrawPrim::PivotToMoving: return n == 2 && pivot(s.idx[0]) && IsMovingPoint(s.idx[1]);
    case DrawPrim::MovingToPivot: return n == 2 && IsMovingPoint(s.idx[0]) && pivot(s.idx[1]);
    case DrawPrim::ReverseRod:
    case DrawPrim::LinkArc:
    case DrawPrim::LinkArm: return n == 2 && all(pivot);
    case DrawPrim::Counterweight: return n == 0;
    case DrawPrim::RevArmPivot: return n == 1 && all(pivot);
  }
  return false;
}

constexpr bool StepsInRange(std::span<const DrawStep> steps, int pivotCount) {
  for (const DrawStep& s : steps)
    if (!StepInRange(s, pivotCount)) return false;
  return true;
}

// A dimension graphic names pivots in its model terms and screen points, and outline points in
// its screen points; its runs hold the points they claim.
constexpr bool ScreenRefInRange(ScreenRef r, int pivotCount) {
  switch (r.source) {
    case ScreenSource::Pivot: return IsPivot(r.index, pivotCount);
    case ScreenSource::Fixed: return IsFixedPoint(r.index);
    case ScreenSource::Moving: return IsMovingPoint(r.index);
  }
  return false;
}

constexpr bool AxisInRange(const GraphicAxis& a, int pivotCount) {
  if (a.mapped) {
    if (a.model.count > kMaxGraphicTerms) return false;
    for (int k = 0; k < a.model.count; ++k) {
      const GraphicTerm& t = a.model.terms[k];
      const bool pivotTerm = t.source == GraphicSource::PivotH || t.source == GraphicSource::PivotV;
      if (pivotTerm && !IsPivot(t.index, pivotCount)) return false;
    }
    return true;
  }
  if (!ScreenRefInRange(a.base, pivotCount)) return false;
  return a.halfSign == 0 ||
         (ScreenRefInRange(a.halfFrom, pivotCount) && ScreenRefInRange(a.halfTo, pivotCount));
}

constexpr bool GraphicsInRange(std::span<const DimensionGraphicEntry> entries, int pivotCount) {
  for (const DimensionGraphicEntry& e : entries) {
    if (e.count == 0 || e.count > kMaxGraphicPoints || e.secondRun >= e.count) return false;
    for (int k = 0; k < e.count; ++k)
      if (!AxisInRange(e.points[k].x, pivotCount) || !AxisInRange(e.points[k].y, pivotCount))
        return false;
  }
  return true;
}

}  // namespace gearsim
