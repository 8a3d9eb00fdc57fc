// Entry rules for dimensions typed by the user.
#include "model/dimension_entry.h"

#include <cmath>

#include "model/dynamic_variables.h"
#include "model/view_transform.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

// The diagram positions pulled into normal full gear, RevArmCentre +- Norm.
void ClampSet(GearCore& core, bool includeEmpty) {
  // The range is read from core at the time of the call, so callers must store the corrected limit
  // first.
  const ReverseRange range = ReverseRangeOf(core);
  for (std::size_t i = 1; i < core.run.RevArmSet.size(); ++i) {
    float& slot = core.run.RevArmSet[i];
    // Zero marks an empty slot. With includeEmpty a zero is clamped like any other value, so with
    // centre 30 and Norm 20 it becomes 10 and counts as used.
    if (!includeEmpty && slot == 0) continue;
    slot = range.ClampToNorm(slot);
  }
}

}  // namespace

RevArmScrollRange SetRevArmToCentNorm(GearCore& core, float value) {
  const int normId = core.gear->RevArmToCentNormId();
  const float max = GetDimension(core, core.gear->RevArmToCentMaxId());
  SetDimension(core, normId, value);
  // With Max 20, an entry of 25 is stored as 20, while 20 or less stays as typed and leaves the
  // diagram positions alone.
  if (value > max) {
    SetDimension(core, normId, max);
    ClampSet(core, false);
  }
  return ReverseRangeOf(core).ScrollRange();
}

RevArmScrollRange SetRevArmToCentMax(GearCore& core, float value) {
  const int maxId = core.gear->RevArmToCentMaxId();
  const float norm = GetDimension(core, core.gear->RevArmToCentNormId());
  SetDimension(core, maxId, value);
  if (value < norm) {
    SetDimension(core, maxId, norm);
    ClampSet(core, true);
  }
  return ReverseRangeOf(core).ScrollRange();
}

bool EnterDimension(GearCore& core, int id, float value) {
  // Checked before anything is stored, so an unknown id changes nothing.
  if (LookUpDimension(*core.gear, id) == nullptr) return false;
  if (id == core.gear->RevArmToCentNormId()) {
    SetRevArmToCentNorm(core, value);
  } else if (id == core.gear->RevArmToCentMaxId()) {
    SetRevArmToCentMax(core, value);
  } else {
    SetDimension(core, id, value);
    // Runs after the store, so the gear's follow-up finds the new value in core.
    core.gear->DimensionEntered(core, id);
  }
  return true;
}

void ResetDialogDimensions(Workspace& ws, DimensionDialogKind kind, bool clearUndo) {
  if (kind == DimensionDialogKind::Frame) {
    ws.gear->ResetFrameDimensions(ws);
  } else {
    ws.gear->ResetCylinderDimensions(ws);
  }
  // Done for either kind, since both dialogs share ws.dynamic.
  ClearDynamicVariables(ws.dynamic);
  if (clearUndo) ClearUndo(ws.dynamic);
}

}  // namespace gearsim
