// What a field of the frame or cylinder dimension dialog does with a key, with its text when the
// field is left, and what the dialog's reset and close buttons do to the workspace. The dialog
// window forwards its events here; everything it must do to other windows (the reverse-arm bar)
// it learns from the results.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/dimension_entry.h"
#include "model/dimension_fields.h"

namespace gearsim {

struct DynamicVariableState;
struct Workspace;

// A field's text: three decimals in a minimum width of five, cut to ten characters; a gigantic
// value, whose whole digits would be cut, in exponent form.
std::string FieldText(float value);
// The value a field shows at activation (a calculated field asks the gear).
float FieldValue(const Workspace& ws, const DimensionField& field);

enum class KeyVerdict {
  Drop,             // the key is not typed
  Accept,           // the key is typed into the field
  MoveFocusToClose  // Enter: the key is dropped and the focus goes to "Close"
};
inline constexpr char kBackspaceKey = '\b';
inline constexpr char kEnterKey = '\r';

// The key filter of every dimension field: digits, "-", ".", backspace and Enter pass, "-" and
// "." only once in the text, and "-" only at its start (`cursor`, where the key goes in; by
// default the end of the text, as when typing on): "1.37-5" would show a number the field does
// not store. An accepted key marks the field as typed in dv (except in the two reverse-arm limit
// fields).
KeyVerdict FilterFieldKey(DynamicVariableState& dv, const DimensionField& field, char key,
                          std::string_view text, std::size_t cursor = std::string_view::npos);

struct CommitResult {
  // Set when the reverse-arm bar's range must follow RevArmToCentMax (the Max field).
  bool revArmRangeChanged = false;
  RevArmScrollRange revArmRange;
};

// Leaving a field: the text is stored in its dimension (a gray field also becomes the newest
// dynamic variable and, when typed, an undo entry; the limit fields follow their entry rule).
// Text that is still the field's own FieldText stores the dimension's exact value, unrounded.
CommitResult CommitField(Workspace& ws, const DimensionField& field, std::string_view text);

// "Close": mid gear recomputed and the cut-off readings cleared; the window then puts the
// reverse-arm bar at 0.
void CloseDimensionDialog(Workspace& ws);

}  // namespace gearsim
