// The dynamic-variable register, the bar step rule and the undo stack.
#include "model/dynamic_variables.h"

#include <algorithm>
#include <cmath>

#include "model/presentation.h"
#include "model/text_format.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

std::string ShortLabel(std::string_view label) {
  return std::string(label.substr(0, std::min(label.size(), kMaxLabelLength)));
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= kDynamicSlots; }

void SetAllUndoButtons(DynamicVariableState& dv, bool enabled) { dv.undoEnabled.fill(enabled); }

const DimensionField* FindIn(std::span<const DimensionField> fields, int id) {
  for (const DimensionField& f : fields)
    if (f.id == id) return f.role == FieldRole::Recorded ? &f : nullptr;
  return nullptr;
}

// The six cut-off readings of the main window are stale once a dimension has moved.
void ClearCutOffs(DisplayState& display) {
  display.ClearCutOffTexts();
  display.CutOffHold.fill(0);
}

}  // namespace

const DimensionField* FindDynamicField(const GearModel& gear, int id) {
  if (id <= 0) return nullptr;
  const DimensionDialogs& dialogs = gear.Presentation().dimensionDialogs;
  if (const DimensionField* f = FindIn(dialogs.frame.fields, id)) return f;
  return FindIn(dialogs.cylinder.fields, id);
}

bool IsDynamicId(const GearModel& gear, int id) { return FindDynamicField(gear, id) != nullptr; }

void RecordLastEdited(DynamicVariableState& dv) {
  auto& slots = dv.DynamicVariables;
  const DynSlot staged = slots[0];
  for (int k = 1; k <= kDynamicSlots; ++k) {
    if (slots[k].VariableId == staged.VariableId) {
      slots[k].value = staged.value;
      slots[k].label = staged.label;
      return;
    }
  }
  for (int k = kDynamicSlots; k > 1; --k) slots[k] = slots[k - 1];
  slots[1] = staged;
}

void SelectDynamicVariable(DynamicVariableState& dv, std::string_view label, int id, float value) {
  dv.DynamicVariables[0] = DynSlot{ShortLabel(label), id, value};
  RecordLastEdited(dv);
}

void ClearDynamicVariables(DynamicVariableState& dv) { dv.DynamicVariables.fill(DynSlot{}); }

bool SlotIsPlaceholder(const DynamicVariableState& dv, int slot) {
  if (slot < 0 || slot > kDynamicSlots) return true;
  return dv.DynamicVariables[slot].label == kPlaceholderLabel;
}

void AddStepToSlot(DynamicVariableState& dv, DisplayState& display, float stepFactor) {
  if (!ValidSlot(dv.ActiveSlot)) return;
  DynSlot& slot = dv.DynamicVariables[dv.ActiveSlot];
  slot.value = slot.value + dv.DynamicStep * stepFactor;
  ClearCutOffs(display);
}

void ApplyDynamicStep(Workspace& ws) {
  DynamicVariableState& dv = ws.dynamic;
  if (!ValidSlot(dv.ActiveSlot)) return;
  DynSlot& slot = dv.DynamicVariables[dv.ActiveSlot];
  const DimensionField* field = FindDynamicField(*ws.gear, slot.VariableId);
  if (field == nullptr) return;
  slot.value = GetDimension(ws, slot.VariableId);
  AddStepToSlot(dv, ws.display, field->stepFactor);
  SetDimension(ws, slot.VariableId, slot.value);
  ws.gear->DimensionEntered(ws, slot.VariableId);
}

bool PushUndo(DynamicVariableState& dv) {
  if (!dv.EditModified) return false;
  SetAllUndoButtons(dv, true);
  auto& stack = dv.UndoStack;
  for (int i = kUndoCapacity - 1; i >= 0; --i) stack[i + 1] = stack[i];
  dv.UndoCount = std::min(dv.UndoCount + 1, kUndoCapacity);
  return true;
}

bool RecordUndo(DynamicVariableState& dv, int id, float oldValue, float newValue,
                std::string_view label) {
  if (!PushUndo(dv)) return false;
  dv.UndoStack[1] = UndoRecord{id, oldValue, newValue, ShortLabel(label)};
  return true;
}

void PopUndo(Workspace& ws) {
  DynamicVariableState& dv = ws.dynamic;
  auto& stack = dv.UndoStack;
  for (int i = 1; i <= kUndoCapacity; ++i) stack[i - 1] = stack[i];
  const UndoRecord& undone = stack[0];
  // An undo takes back what the entry changed, the gear's follow-up included: an undone drawing
  // offset moves the drawn gear back at once, as entering it moved it.
  if (IsDynamicId(*ws.gear, undone.VariableId)) {
    SetDimension(ws, undone.VariableId, undone.oldValue);
    ws.gear->DimensionEntered(ws, undone.VariableId);
  }
  // Every slot re-reads its dimension, so a slot holding the undone dimension shows the restored
  // value. The value is copied rather than stepped up and back down by one, which in 32-bit
  // floats would leave the four dimensions a rounding step away from where they were.
  for (int k = 1; k <= kDynamicSlots; ++k) {
    DynSlot& slot = dv.DynamicVariables[k];
    if (IsDynamicId(*ws.gear, slot.VariableId)) slot.value = GetDimension(ws, slot.VariableId);
  }
  ClearCutOffs(ws.display);
  stack[kUndoCapacity] = UndoRecord{};
  if (stack[1].VariableId == 0) SetAllUndoButtons(dv, false);
  dv.UndoCount = std::max(dv.UndoCount - 1, 0);
}

void ClearUndo(DynamicVariableState& dv) {
  dv.UndoStack.fill(UndoRecord{});
  dv.UndoCount = 0;
  SetAllUndoButtons(dv, false);
}

bool UndoButtonClick(Workspace& ws, DynamicWindow w) {
  DynamicVariableState& dv = ws.dynamic;
  if (dv.UndoStack[1].VariableId <= 0) {
    dv.undoEnabled[static_cast<int>(DynamicWindow::Main)] = false;
    dv.undoEnabled[static_cast<int>(w)] = false;
    return false;
  }
  PopUndo(ws);
  return true;
}

void DynamicBarChange(Workspace& ws, int slot, int position) {
  if (!ValidSlot(slot)) return;
  DynamicVariableState& dv = ws.dynamic;
  dv.DynamicStep = 0;
  dv.ActiveSlot = slot;
  dv.DynamicStep =
      static_cast<float>(ScrollStep(dv.barHistory[slot], position, kDynamicVariableStep));
  ApplyDynamicStep(ws);
}

void DynamicBarFocus(DynamicVariableState& dv, int slot) {
  if (!ValidSlot(slot)) return;
  dv.SlotValueAtFocus = dv.DynamicVariables[slot].value;
}

void DynamicBarGestureEnd(DynamicVariableState& dv, int slot) {
  if (!ValidSlot(slot)) return;
  const DynSlot& s = dv.DynamicVariables[slot];
  dv.undoEnabled[static_cast<int>(DynamicWindow::Main)] = true;
  dv.EditModified = true;
  RecordUndo(dv, s.VariableId, dv.SlotValueAtFocus, s.value, s.label);
  dv.EditModified = false;
}

void ToggleDynamicVariables(DynamicVariableState& dv) {
  dv.DynamicVariablesOn = !dv.DynamicVariablesOn;
  dv.UndoLineOn = dv.DynamicVariablesOn;
}

DynamicControlsView DynamicControlsOf(const DynamicVariableState& dv, DynamicWindow w) {
  DynamicControlsView view;
  for (int k = 1; k <= kDynamicSlots; ++k) {
    view.barVisible[k - 1] = dv.DynamicVariablesOn;
    view.barEnabled[k - 1] = !SlotIsPlaceholder(dv, k);
  }
  view.undoVisible = dv.UndoLineOn;
  view.undoEnabled = dv.UndoEnabled(w);
  return view;
}

std::string UndoLineText(const DynamicVariableState& dv, bool diagramWindow) {
  const UndoRecord& newest = dv.UndoStack[1];
  // A value keeps to ten characters, the room the diagram line leaves it; a gigantic one in
  // exponent form rather than cut to other digits.
  constexpr int kValueRoom = 10;
  const auto value = [](double v) {
    return FormatFixedFit(v, 6, 3, kValueRoom, FitRule::CutDecimals);
  };
  // clang-format off
  const std::string parts[] = {
      FormatFixed(dv.UndoCount, 2, 0), "- ",  newest.label,
      " ",                             value(newest.newValue),
      " to ",                          value(newest.oldValue),
      std::string(46, ' '),
  };
  // clang-format on
  // The diagram line is kept to fixed lengths as it grows, the main window's is not cut.
  constexpr std::size_t kLimits[] = {12, 37, 38, 48, 52, 72, 118};
  std::string line = parts[0];
  const int partCount = diagramWindow ? 8 : 7;
  for (int i = 1; i < partCount; ++i) {
    line += parts[i];
    if (diagramWindow && line.size() > kLimits[i - 1]) line.resize(kLimits[i - 1]);
  }
  return line;
}

}  // namespace gearsim
