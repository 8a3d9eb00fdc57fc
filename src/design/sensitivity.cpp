// Central differences of the exact events per dimension, at two steps.
#include "design/sensitivity.h"

#include <cmath>
#include <memory>

#include "design/design_aims.h"
#include "design/parallel_for.h"
#include "diagrams/rev_arm_set.h"
#include "diagrams/valve_event_table.h"
#include "model/dimension_entry.h"
#include "model/presentation.h"
#include "model/reverse_range.h"

namespace gearsim {

namespace {

using Slot = std::optional<ExactEvent> ExactEndEvents::*;
using DeltaSlot = std::optional<double> EventDelta::*;
// Ties an event of a cylinder end to the field that takes its change, so that one loop can
// difference all four. Lead is handled apart because it is a plain number there, not an optional.
struct EventPair {
  Slot event;
  DeltaSlot delta;
};
constexpr EventPair kEvents[] = {{&ExactEndEvents::admission, &EventDelta::admission},
                                 {&ExactEndEvents::cutoff, &EventDelta::cutoff},
                                 {&ExactEndEvents::release, &EventDelta::release},
                                 {&ExactEndEvents::compression, &EventDelta::compression}};

// The events of the design at value +- step of one dimension, and the step as the float values
// entered make it.
struct Difference {
  std::span<const ExactEventRow> plus, minus;
  double step = 0;
};

// Each dimension's four tables, in this order: value + and - the coarse step, then + and - the
// fine step. They are independent jobs of one list, so that no thread idles while another
// works through a dimension's last tables.
constexpr float kTableSteps[] = {kSensitivityStep, kSensitivityFineStep};
constexpr std::size_t kTablesPerDimension = 2 * std::size(kTableSteps);

float TableValue(float value, std::size_t table) {
  const float step = kTableSteps[table / 2];
  return table % 2 == 0 ? value + step : value - step;
}

Difference DifferenceOf(std::span<const std::vector<ExactEventRow>> tables, float value,
                        std::size_t stepIndex) {
  const std::size_t up = 2 * stepIndex;
  Difference d;
  d.plus = tables[up];
  d.minus = tables[up + 1];
  d.step = (static_cast<double>(TableValue(value, up)) - TableValue(value, up + 1)) / 2;
  return d;
}

// Whether the coarse step's slope and the fine step's disagree by more than the share allowed
// and more than the noise.
bool Bends(double coarse, double fine, double noise) {
  const double gap = std::fabs(coarse - fine);
  return gap > noise && gap > kNonLinearShare * std::max(std::fabs(coarse), std::fabs(fine));
}

const ExactEndEvents& End(const ExactEventRow& r, std::size_t c, std::size_t end) {
  return end == 0 ? r.cyl[c].front : r.cyl[c].rear;
}

// The figures of one dimension from its four tables.
DimensionSensitivity Measure(const Workspace& ws, const DimensionInfo& info,
                             std::span<const float> offsets, SensitivityScale scale,
                             std::span<const std::vector<ExactEventRow>> tables) {
  DimensionSensitivity s;
  s.id = info.id;
  s.name = info.field;
  s.angle = info.kind == DimKind::Angle;
  s.value = GetDimension(ws, info.id);
  s.per = scale == SensitivityScale::PerUnit ? 1.0 : 0.01 * std::fabs(s.value);
  s.zeroValue = scale == SensitivityScale::PerPercent && s.value == 0;
  const Difference coarse = DifferenceOf(tables, s.value, 0);
  const Difference fine = DifferenceOf(tables, s.value, 1);
  // Slopes per unit of the dimension, of the fine step and the coarse one.
  const auto slope = [](const Difference& d, double a, double b) { return (a - b) / (2 * d.step); };
  double cutSum = 0, leadSum = 0, cutCoarseSum = 0, leadCoarseSum = 0;
  int cutN = 0, leadN = 0;
  bool cutLost = false;  // the coarse step lost a cut-off the fine step has
  for (std::size_t r = 0; r < offsets.size(); ++r) {
    RowDeltas d{};
    // A side that cannot close the gear has no events to difference: the row gives no change.
    if (coarse.plus[r].error || coarse.minus[r].error || fine.plus[r].error ||
        fine.minus[r].error) {
      s.error = true;
      s.rows.push_back(d);
      continue;
    }
    for (std::size_t c = 0; c < 3; ++c) {
      std::array<std::optional<double>, 2> cutFine, cutCoarse;
      for (std::size_t end = 0; end < 2; ++end) {
        const ExactEndEvents &fa = End(fine.plus[r], c, end), &fb = End(fine.minus[r], c, end);
        const ExactEndEvents &ca = End(coarse.plus[r], c, end), &cb = End(coarse.minus[r], c, end);
        EventDelta& e = d[c][end];
        const double leadFine = slope(fine, fa.lead, fb.lead);
        const double leadCoarse = slope(coarse, ca.lead, cb.lead);
        e.lead = leadFine * s.per;
        e.nonLinear = Bends(leadCoarse, leadFine, kLeadSlopeNoise);
        leadSum += std::fabs(leadFine);
        leadCoarseSum += std::fabs(leadCoarse);
        ++leadN;
        for (const EventPair& p : kEvents) {
          const auto &x = fa.*p.event, &y = fb.*p.event;
          const auto &xc = ca.*p.event, &yc = cb.*p.event;
          if (!x || !y) continue;
          const double f = slope(fine, x->percent, y->percent);
          e.*p.delta = f * s.per;
          // An event that the coarse step loses on one side has bent out of the slope's reach.
          const bool bends =
              !xc || !yc || Bends(slope(coarse, xc->percent, yc->percent), f, kPercentSlopeNoise);
          e.nonLinear = e.nonLinear || bends;
          if (p.event == &ExactEndEvents::cutoff) {
            cutFine[end] = f;
            if (xc && yc) cutCoarse[end] = slope(coarse, xc->percent, yc->percent);
          }
        }
      }
      if (cutFine[0] && cutFine[1]) {
        cutSum += std::fabs(*cutFine[0] - *cutFine[1]);
        ++cutN;
        if (cutCoarse[0] && cutCoarse[1])
          cutCoarseSum += std::fabs(*cutCoarse[0] - *cutCoarse[1]);
        else
          cutLost = true;
      }
    }
    s.rows.push_back(d);
  }
  // The ranked effects are means over the rows: each is marked where the coarse step's mean
  // differs from the fine step's, the rows' own marks telling where.
  if (cutN) {
    s.cutoffDifferenceEffect = cutSum / cutN * s.per;
    s.cutoffDifferenceNonLinear =
        cutLost || Bends(cutCoarseSum / cutN, cutSum / cutN, kPercentSlopeNoise);
  }
  if (leadN) {
    s.leadEffect = leadSum / leadN * s.per;
    s.leadNonLinear = Bends(leadCoarseSum / leadN, leadSum / leadN, kLeadSlopeNoise);
  }
  return s;
}

}  // namespace

std::vector<float> DesignOffsets(const Workspace& ws) {
  constexpr int kEvery = 3;
  static_assert(kEventStepsPerSide % kEvery == 0, "the maximum is one of the rows");
  return ReverseRangeOf(ws).SideOffsets(kEventStepsPerSide, kEvery);
}

// Nothing is sorted here: the order is the gear's own, frame dimensions before cylinder
// dimensions.
std::vector<int> AllDimensionIds(const GearModel& gear) {
  std::vector<int> ids;
  for (const DimensionInfo& d : gear.FrameDimensions()) ids.push_back(d.id);
  for (const DimensionInfo& d : gear.CylinderDimensions()) ids.push_back(d.id);
  return ids;
}

// Pairs ids with values by index and ignores the surplus of the longer list. The caller's
// workspace is not changed.
Workspace WithDimensions(const Workspace& ws, std::span<const int> ids,
                         std::span<const float> values) {
  Workspace copy = DesignCopy(ws);
  for (std::size_t i = 0; i < ids.size() && i < values.size(); ++i)
    EnterDimension(copy, ids[i], values[i]);
  // Done once, after the last dimension is entered, so that mid gear belongs to the complete set
  // of new values.
  copy.gear->MidGearPosition(copy);
  return copy;
}

std::vector<ExactEventRow> SerialEventTable(const Workspace& ws, std::span<const float> offsets) {
  ExactEventSolver solver(ws);
  std::vector<ExactEventRow> rows;
  rows.reserve(offsets.size());
  for (float o : offsets) rows.push_back(solver.Row(o, OffsetRunsForward(ws, o)));
  return rows;
}

std::vector<DimensionSensitivity> ComputeSensitivity(const Workspace& ws, std::span<const int> ids,
                                                     std::span<const float> offsets,
                                                     SensitivityScale scale) {
  std::vector<const DimensionInfo*> known;
  for (int id : ids)
    if (const DimensionInfo* info = LookUpDimension(*ws.gear, id)) known.push_back(info);
  std::vector<std::vector<ExactEventRow>> tables(known.size() * kTablesPerDimension);
  ParallelFor(tables.size(), [&](std::size_t k) {
    const int id[] = {known[k / kTablesPerDimension]->id};
    const float value[] = {TableValue(GetDimension(ws, id[0]), k % kTablesPerDimension)};
    tables[k] =
        SerialEventTable(*std::make_unique<Workspace>(WithDimensions(ws, id, value)), offsets);
  });
  std::vector<DimensionSensitivity> out(known.size());
  for (std::size_t i = 0; i < known.size(); ++i)
    out[i] = Measure(ws, *known[i], offsets, scale,
                     std::span(tables).subspan(i * kTablesPerDimension, kTablesPerDimension));
  return out;
}

}  // namespace gearsim
