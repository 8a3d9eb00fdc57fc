// Guarded numeric primitives.
#include "model/guards.h"

#include <algorithm>

namespace gearsim {

namespace {
// A figure a closed gear can have: a number, within the gear's physical range (a NaN fails
// both comparisons).
bool Sound(float v) { return std::fabs(v) <= kMaxGearMagnitude; }
}  // namespace

// Folds all tests into one flag, so several bad figures raise the error once; a sound result
// leaves an earlier error standing. An output missing from kResults is not examined.
void CheckSolveFinite(RunState& rs, const PivotTable& pivots, const GearOutputs& out) {
  // clang-format off
  constexpr float GearOutputs::*kResults[] = {
      &GearOutputs::RightLinkAngle,     &GearOutputs::CentLinkAngle,
      &GearOutputs::LeftLinkAngle,      &GearOutputs::RightValveTravel,
      &GearOutputs::CentValveTravel,    &GearOutputs::LeftValveTravel,
      &GearOutputs::SelValveTravel,     &GearOutputs::FrontSteamTravel,
      &GearOutputs::FrontFullTravel,    &GearOutputs::FrontExhaustTravel,
      &GearOutputs::RearSteamTravel,    &GearOutputs::RearFullTravel,
      &GearOutputs::RearExhaustTravel,  &GearOutputs::SelValveDrivePos,
  };
  // clang-format on
  const auto count = static_cast<std::size_t>(std::clamp(pivots.count, 0, kMaxPivots));
  bool sound = true;
  for (std::size_t i = 0; i < count; ++i) {
    // The two reference points need only be finite: they may lie beyond kMaxGearMagnitude without
    // failing the solve, which any other pivot may not.
    const bool reference = i == kRefPoint1 || i == kRefPoint2;
    sound = sound && (reference ? std::isfinite(pivots.H[i]) && std::isfinite(pivots.V[i])
                                : Sound(pivots.H[i]) && Sound(pivots.V[i]));
  }
  for (const auto field : kResults) sound = sound && Sound(out.*field);
  if (!sound) RaiseError(rs);
}

namespace {
// Stricter than finite: a finite figure whose size exceeds kMaxGearMagnitude fails as well.
bool RecordFinite(const ValveRecord& r) {
  bool sound = true;
  for (const float v : {r.PistonPos, r.FrontSteam, r.FrontExhaust, r.RearSteam, r.RearExhaust})
    sound = sound && Sound(v);
  return sound;
}
}  // namespace

// One bad record among the cylinders is enough to raise the error.
void CheckValvesFinite(RunState& rs, const ValveEvents& events) {
  bool finite = true;
  for (const ValveRecord& r : events.cyl) finite = finite && RecordFinite(r);
  if (!finite) RaiseError(rs);
}

// Judges a single record, so stale values in the other cylinders' records cannot raise the error
// here.
void CheckValveRecordFinite(RunState& rs, const ValveRecord& record) {
  if (!RecordFinite(record)) RaiseError(rs);
}

}  // namespace gearsim
