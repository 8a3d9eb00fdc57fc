// Key filter, commit, reset and close of the dimension dialogs' fields.
#include "controls/dimension_field_edit.h"

#include <algorithm>

#include "model/dynamic_variables.h"
#include "model/number_parse.h"
#include "model/text_format.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

constexpr int kFieldTextLength = 10;

bool IsLimit(const DimensionField& f) {
  return f.role == FieldRole::NormLimit || f.role == FieldRole::MaxLimit;
}

}  // namespace

std::string FieldText(float value) {
  return FormatFixedFit(value, 5, 3, kFieldTextLength, FitRule::CutDecimals);
}

float FieldValue(const Workspace& ws, const DimensionField& field) {
  if (field.role == FieldRole::Calculated)
    return field.calculated != nullptr ? field.calculated(ws) : 0.0f;
  return GetDimension(ws, field.id);
}

KeyVerdict FilterFieldKey(DynamicVariableState& dv, const DimensionField& field, char key,
                          std::string_view text, std::size_t cursor) {
  if (field.role == FieldRole::Calculated) return KeyVerdict::Drop;
  const bool accepted = key == kBackspaceKey || key == kEnterKey || key == '-' || key == '.' ||
                        (key >= '0' && key <= '9');
  if (!accepted) return KeyVerdict::Drop;
  if (!IsLimit(field)) dv.EditModified = true;
  if ((key == '-' || key == '.') && text.find(key) != std::string_view::npos)
    return KeyVerdict::Drop;
  if (key == '-' && std::min(cursor, text.size()) != 0) return KeyVerdict::Drop;
  if (key == kEnterKey) return KeyVerdict::MoveFocusToClose;
  return KeyVerdict::Accept;
}

CommitResult CommitField(Workspace& ws, const DimensionField& field, std::string_view text) {
  // A field left with the text it was filled with keeps the dimension's own value: the text
  // carries three decimals, and storing it back would round a value read from a data file or
  // found by the optimiser (-0.00417 would become -0.004) merely because the field was visited.
  const float shown = FieldValue(ws, field);
  const float value = text == FieldText(shown) ? shown : ParseFloat32(text);
  switch (field.role) {
    case FieldRole::Calculated: return {};
    case FieldRole::NormLimit: SetRevArmToCentNorm(ws, value); return {};
    case FieldRole::MaxLimit:
      return {.revArmRangeChanged = true, .revArmRange = SetRevArmToCentMax(ws, value)};
    case FieldRole::Recorded: break;
  }
  DynamicVariableState& dv = ws.dynamic;
  const float oldValue = GetDimension(ws, field.id);
  EnterDimension(ws, field.id, value);
  const DimensionInfo* info = LookUpDimension(*ws.gear, field.id);
  const std::string_view label = info != nullptr ? info->variableName : std::string_view{};
  SelectDynamicVariable(dv, label, field.id, value);
  RecordUndo(dv, field.id, oldValue, value, label);
  dv.EditModified = false;
  return {};
}

void CloseDimensionDialog(Workspace& ws) {
  ws.gear->MidGearPosition(ws);
  ws.display.ClearCutOffTexts();
}

}  // namespace gearsim
