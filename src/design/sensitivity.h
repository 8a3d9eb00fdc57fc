// Which dimension moves which event, and by how much: central differences of the exact events
// (closures polished) for +-0.01 of each dimension, on copies of the workspace.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "diagrams/exact_events.h"
#include "model/workspace.h"

namespace gearsim {

// The step of the central differences, in the dimension's own unit; the changes are given per
// this much.
inline constexpr float kSensitivityStep = 0.01f;

struct EventDelta {
  std::optional<double> lead, admission, cutoff, release, compression;
};

// Per row, cylinder R C L and end front rear.
using RowDeltas = std::array<std::array<EventDelta, 2>, 3>;

struct DimensionSensitivity {
  int id = 0;
  std::string_view name;
  float value = 0;
  bool error = false;  // the gear could not close on one side of the difference
  std::vector<RowDeltas> rows;
  // Mean over rows and cylinders of |change of (front cut-off - rear cut-off)|, percent of
  // stroke; and mean over rows, cylinders and ends of |change of lead|.
  double cutoffDifferenceEffect = 0;
  double leadEffect = 0;
};

// The reverse-arm offsets the design aids work over by default: every third row of the events
// table on both sides, from a sixth of the maximum to the maximum (12 rows). The whole range
// counts: an optimiser given full and half gear alone trades the positions between them away.
std::vector<float> DesignOffsets(const Workspace& ws);

// Every frame and cylinder dimension of the gear, in id order.
std::vector<int> AllDimensionIds(const GearModel& gear);

// A copy of the workspace with the dimensions entered as the dialogs enter them, mid gear
// recomputed; closures polished.
Workspace WithDimensions(const Workspace& ws, std::span<const int> ids,
                         std::span<const float> values);

// The sensitivities of the given dimensions (unknown ids are skipped).
std::vector<DimensionSensitivity> ComputeSensitivity(const Workspace& ws, std::span<const int> ids,
                                                     std::span<const float> offsets);

}  // namespace gearsim
