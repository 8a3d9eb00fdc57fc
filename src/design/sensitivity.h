// Which dimension moves which event, and by how much: central differences of the exact events
// (closures polished) on copies of the workspace, given per 1 % of each dimension's value or per
// unit of it, with a mark where the event is too far from linear for one slope to describe it.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "diagrams/exact_events.h"
#include "model/workspace.h"

namespace gearsim {

// The two steps of the central differences, in the dimension's own unit (length or degree). The
// slope given is the fine step's; where the coarse step's slope differs from it by more than
// kNonLinearShare of the larger of the two (and by more than the events' own noise, below), the
// figure is marked non-linear: over the coarse step the event bends, and a slope is a poor
// guide to a larger change.
inline constexpr float kSensitivityStep = 0.01f;
inline constexpr float kSensitivityFineStep = 0.001f;
inline constexpr double kNonLinearShare = 0.2;
// Differences of slope (per unit of the dimension) below these are the refined events' noise
// over the fine step, never a mark: percent of stroke, and lead in lengths.
inline constexpr double kPercentSlopeNoise = 0.1;
inline constexpr double kLeadSlopeNoise = 2e-3;

// What the changes are given per: 1 % of the dimension's value, or one unit of it.
enum class SensitivityScale { PerPercent, PerUnit };
struct ScaleName {
  SensitivityScale scale;
  std::string_view key;
};
inline constexpr ScaleName kScaleNames[] = {{SensitivityScale::PerPercent, "percent"},
                                            {SensitivityScale::PerUnit, "unit"}};

struct EventDelta {
  std::optional<double> lead, admission, cutoff, release, compression;
  bool nonLinear = false;  // some event of this end bends over the coarse step
};

// Per row, cylinder R C L and end front rear.
using RowDeltas = std::array<std::array<EventDelta, 2>, 3>;

struct DimensionSensitivity {
  int id = 0;
  std::string_view name;
  bool angle = false;  // an angle in degrees; else a length
  float value = 0;
  // The change of the dimension the figures are given per: 1 % of |value|, or 1. A dimension
  // whose value is 0 has no 1 %: per percent its figures are all 0 and it is not ranked
  // (zeroValue says why).
  double per = 1;
  bool zeroValue = false;
  bool error = false;  // the gear could not close on one side of a difference
  std::vector<RowDeltas> rows;
  // Mean over rows and cylinders of |change of (front cut-off - rear cut-off)|, percent of
  // stroke; and mean over rows, cylinders and ends of |change of lead|; each with its mark.
  double cutoffDifferenceEffect = 0;
  double leadEffect = 0;
  bool cutoffDifferenceNonLinear = false, leadNonLinear = false;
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

// The events table of the design aids on the calling thread alone (the same rows as
// ComputeExactEventTable), for work that is itself shared among threads.
std::vector<ExactEventRow> SerialEventTable(const Workspace& ws, std::span<const float> offsets);

// The sensitivities of the given dimensions (unknown ids are skipped), in the order given.
std::vector<DimensionSensitivity> ComputeSensitivity(
    const Workspace& ws, std::span<const int> ids, std::span<const float> offsets,
    SensitivityScale scale = SensitivityScale::PerPercent);

}  // namespace gearsim
