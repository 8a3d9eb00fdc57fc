// Entering one dimension as the dimension dialogs (and gearsim's --set) do: the Norm/Max rule
// between the two reverse-arm limits, and the gear's own follow-up for any other field; and a
// dialog's group of dimensions put back to nominal.
#pragma once

#include "model/reverse_range.h"

namespace gearsim {

struct GearCore;
struct Workspace;

// Stores Norm; when it exceeds Max it is pulled down to Max and every non-empty diagram
// position is pulled into RevArmCentre +- Norm. Returns the (unchanged) scroll range.
RevArmScrollRange SetRevArmToCentNorm(GearCore& core, float value);

// Stores Max; when it is below Norm it is raised to Norm and all nine diagram positions, empty
// ones included, are clamped into RevArmCentre +- Norm. Returns the new scroll range, which the
// caller applies to the reverse-arm bar.
RevArmScrollRange SetRevArmToCentMax(GearCore& core, float value);

// A dimension typed by the user: the Norm/Max rules for the two reverse-arm limits, otherwise
// the value is stored through the registry and the gear's DimensionEntered follow-up runs.
// False for an id the gear does not have.
bool EnterDimension(GearCore& core, int id, float value);

// The two groups of dimensions, each edited in a dialog of its own.
enum class DimensionDialogKind { Frame, Cylinder };

// "ResetFrameDim" / "ResetCylDim": nominal dimensions of that dialog, empty dynamic variables,
// and (on the completed click only) an empty undo stack.
void ResetDialogDimensions(Workspace& ws, DimensionDialogKind kind, bool clearUndo);

}  // namespace gearsim
