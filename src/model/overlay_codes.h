// How the codes an overlay entry or a pivot slot stores as 32-bit floats are read: a kind,
// colour, reference or pivot index as a whole number, an anchor as a pivot of the table, a colour
// as a pen, the current entry as a row. The lines window, the drawing and the pivot paths read
// them alike, whatever a data file put there.
#pragma once

#include <optional>

#include "model/canvas.h"
#include "model/overlay_state.h"
#include "model/pivot_table.h"

namespace gearsim {

// A code stored as a float (kind, colour, reference, pivot index) rounded to the nearest whole
// number, halves to even; nothing for NaN or a value beyond the int range.
std::optional<int> StoredCode(float value);

// The pivot an entry's anchor index names, when it is a pivot of the table.
std::optional<int> AnchorPivot(const PivotTable& pivots, float index);

// An entry's Colour as a pen colour; anything outside 0..0xFFFFFF is black.
Rgb OverlayPenColour(float colour);

// The row CurrentEntry names, limited to 1..20.
int CurrentRow(const OverlayState& overlay);

}  // namespace gearsim
