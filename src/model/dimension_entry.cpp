// Entry rules for dimensions typed by the user.
#include "model/dimension_entry.h"

#include <cmath>

#include "model/dynamic_variables.h"
#include "model/view_transform.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

// The diagram positions pulled into RevArmCentre +- norm.
void ClampSet(RunState& run, float norm, bool includeEmpty) {
  const float lo = run.RevArmCentre - norm;
  const float hi = run.RevArmCentre + norm;
  for (std::size_t i = 1; i < run.RevArmSet.size(); ++i) {
    float& slot = run.RevArmSet[i];
    if (!includeEmpty && slot == 0) continue;
    if (slot < lo) slot = lo;
    if (slot > hi) slot = hi;
  }
}

}  // namespace

RevArmScrollRange SetRevArmToCentNorm(Workspace& ws, float value) {
  const int normId = ws.gear->RevArmToCentNormId();
  const float max = GetDimension(ws, ws.gear->RevArmToCentMaxId());
  SetDimension(ws, normId, value);
  if (value > max) {
    SetDimension(ws, normId, max);
    ClampSet(ws.run, GetDimension(ws, normId), false);
  }
  return ReverseRangeOf(ws).ScrollRange();
}

RevArmScrollRange SetRevArmToCentMax(Workspace& ws, float value) {
  const int maxId = ws.gear->RevArmToCentMaxId();
  const float norm = GetDimension(ws, ws.gear->RevArmToCentNormId());
  SetDimension(ws, maxId, value);
  if (value < norm) {
    SetDimension(ws, maxId, norm);
    ClampSet(ws.run, norm, true);
  }
  return ReverseRangeOf(ws).ScrollRange();
}

bool EnterDimension(Workspace& ws, int id, float value) {
  if (LookUpDimension(*ws.gear, id) == nullptr) return false;
  if (id == ws.gear->RevArmToCentNormId()) {
    SetRevArmToCentNorm(ws, value);
  } else if (id == ws.gear->RevArmToCentMaxId()) {
    SetRevArmToCentMax(ws, value);
  } else {
    SetDimension(ws, id, value);
    ws.gear->DimensionEntered(ws, id);
  }
  return true;
}

void ResetDialogDimensions(Workspace& ws, DimensionDialogKind kind, bool clearUndo) {
  if (kind == DimensionDialogKind::Frame) {
    ws.gear->ResetFrameDimensions(ws);
  } else {
    ws.gear->ResetCylinderDimensions(ws);
  }
  ClearDynamicVariables(ws.dynamic);
  if (clearUndo) ClearUndo(ws.dynamic);
}

}  // namespace gearsim
