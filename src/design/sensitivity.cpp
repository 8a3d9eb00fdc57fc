// Central differences of the exact events per dimension.
#include "design/sensitivity.h"

#include <cmath>
#include <memory>

#include "design/design_aims.h"
#include "diagrams/rev_arm_set.h"
#include "diagrams/valve_event_table.h"
#include "model/dimension_entry.h"
#include "model/presentation.h"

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

std::vector<ExactEventRow> Table(const Workspace& ws, std::span<const float> offsets) {
  return ComputeExactEventTable(ws, offsets);
}

}  // namespace

// Lists the side of the gear's forward sense first, then the other, each running outward from the
// smallest offset to the maximum. Mid gear itself, offset 0, is not among them.
std::vector<float> DesignOffsets(const Workspace& ws) {
  constexpr int kEvery = 3;
  static_assert(kEventStepsPerSide % kEvery == 0, "the maximum is one of the rows");
  const float max = RevArmToCentMax(ws);
  const float fs = static_cast<float>(ws.gear->ForwardSense());
  std::vector<float> offsets;
  for (float side : {fs, -fs})
    for (int i = kEvery; i <= kEventStepsPerSide; i += kEvery)
      offsets.push_back(side * static_cast<float>(i) * max / kEventStepsPerSide);
  return offsets;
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

// Builds two workspaces per dimension, one step up and one step down, and halves the difference of
// their event tables. The other dimensions keep their values from ws.
std::vector<DimensionSensitivity> ComputeSensitivity(const Workspace& ws, std::span<const int> ids,
                                                     std::span<const float> offsets) {
  std::vector<DimensionSensitivity> out;
  for (int id : ids) {
    const DimensionInfo* info = LookUpDimension(*ws.gear, id);
    // The result can therefore be shorter than ids, so entries are to be matched by their id and
    // not by index.
    if (info == nullptr) continue;
    DimensionSensitivity s;
    s.id = id;
    s.name = info->field;
    s.value = GetDimension(ws, id);
    // The two sides lie two steps apart, hence the halving below: for a value of 2.00, cut-offs of
    // 75.4 at 2.01 and 75.0 at 1.99 give a change of 0.2 per step.
    const float up[] = {s.value + kSensitivityStep}, down[] = {s.value - kSensitivityStep};
    const int one[] = {id};
    const auto plus = std::make_unique<Workspace>(WithDimensions(ws, one, up));
    const auto minus = std::make_unique<Workspace>(WithDimensions(ws, one, down));
    const std::vector<ExactEventRow> a = Table(*plus, offsets), b = Table(*minus, offsets);
    double cutSum = 0, leadSum = 0;
    int cutN = 0, leadN = 0;
    for (std::size_t r = 0; r < a.size() && r < b.size(); ++r) {
      RowDeltas d{};
      // A side that cannot close the gear has no events to difference: the row gives no change.
      if (a[r].error || b[r].error) {
        s.error = true;
        // The empty row is still stored, so that rows keeps the order of the offsets' table; it
        // counts in neither mean.
        s.rows.push_back(d);
        continue;
      }
      for (std::size_t c = 0; c < 3; ++c) {
        const ExactEndEvents* ea[] = {&a[r].cyl[c].front, &a[r].cyl[c].rear};
        const ExactEndEvents* eb[] = {&b[r].cyl[c].front, &b[r].cyl[c].rear};
        for (std::size_t end = 0; end < 2; ++end) {
          EventDelta& e = d[c][end];
          e.lead = (static_cast<double>(ea[end]->lead) - eb[end]->lead) / 2;
          leadSum += std::fabs(*e.lead);
          ++leadN;
          for (const EventPair& p : kEvents) {
            const auto &x = ea[end]->*p.event, &y = eb[end]->*p.event;
            // An event missing on either side leaves the change empty, which is distinct from a
            // change of zero.
            if (x && y) e.*p.delta = (x->percent - y->percent) / 2;
          }
        }
        // The change of the front-rear difference equals the difference of the two changes: front
        // +0.3 and rear -0.1 count 0.4, while +0.3 at both ends counts 0.
        if (d[c][0].cutoff && d[c][1].cutoff) {
          cutSum += std::fabs(*d[c][0].cutoff - *d[c][1].cutoff);
          ++cutN;
        }
      }
      s.rows.push_back(d);
    }
    // Cylinders lacking a cut-off change at either end are left out of the divisor. A zero can
    // also mean that nothing could be compared.
    s.cutoffDifferenceEffect = cutN ? cutSum / cutN : 0;
    s.leadEffect = leadN ? leadSum / leadN : 0;
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace gearsim
