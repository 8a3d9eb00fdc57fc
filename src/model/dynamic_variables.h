// The dynamic variables (the four dimensions most recently selected in the dimension dialogs,
// each nudged by its own scroll bar in the main window and in every diagram window) and the one
// undo stack shared by every window. Windows forward their bar and button events here and then
// mirror the enabled states kept in DynamicVariableState.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/dimension_fields.h"
#include "model/scroll_step.h"

namespace gearsim {

struct DisplayState;
struct Workspace;
class GearModel;

// The label of an empty slot: 13 blanks and two question marks.
inline constexpr std::string_view kPlaceholderLabel = "             ??";
inline constexpr std::size_t kMaxLabelLength = 25;
inline constexpr int kUndoCapacity = 99;
inline constexpr int kDynamicSlots = 4;

// A dynamic-variable bar moves a dimension by position / 1000; its track click is 10.
inline constexpr ScrollStepRule kDynamicVariableStep{1000, 10};

struct DynSlot {
  std::string label{kPlaceholderLabel};
  int VariableId = 0;
  float value = 0;
  friend bool operator==(const DynSlot&, const DynSlot&) = default;
};

struct UndoRecord {
  int VariableId = 0;
  float oldValue = 0;
  float newValue = 0;
  std::string label;
  friend bool operator==(const UndoRecord&, const UndoRecord&) = default;
};

// The windows that carry an "UnDo" button and a set of dynamic-variable bars.
enum class DynamicWindow { Main, Sine, Oval, Steam, Port };
inline constexpr int kDynamicWindowCount = 5;

struct DynamicVariableState {
  // Slot 0 stages the field last left in a dimension dialog; slots 1..4 are the dynamic
  // variables, slot 1 the most recent.
  std::array<DynSlot, 5> DynamicVariables{};
  bool DynamicVariablesOn = false;
  bool UndoLineOn = false;
  // Set by an accepted key in a dimension field and by the end of a bar gesture; an undo entry is
  // pushed only while it is set.
  bool EditModified = false;
  float DynamicStep = 0;
  int ActiveSlot = 1;
  // Per slot 1..4 (index 0 unused), shared by the k-th bar of all five windows.
  std::array<ScrollStepState, 5> barHistory{};
  float SlotValueAtFocus = 0;
  // Index 1 is the newest entry, index 0 receives the entry being undone.
  std::array<UndoRecord, kUndoCapacity + 1> UndoStack{};
  int UndoCount = 0;
  // Enabled state of each window's "UnDo" button, by DynamicWindow.
  std::array<bool, kDynamicWindowCount> undoEnabled{};

  bool UndoEnabled(DynamicWindow w) const { return undoEnabled[static_cast<int>(w)]; }
  friend bool operator==(const DynamicVariableState&, const DynamicVariableState&) = default;
};

// The dialog row of a dimension that the bars, undo and the register may act on (a gray field of
// either dimension dialog); nullptr for the reverse-arm limits, calculated fields and unknown ids.
const DimensionField* FindDynamicField(const GearModel& gear, int id);
bool IsDynamicId(const GearModel& gear, int id);

// Makes the staged slot 0 the most recent dynamic variable: a dimension already among the four
// takes the new value and label in place, any other pushes the four down and the oldest is lost.
void RecordLastEdited(DynamicVariableState& dv);
// Stages a dimension in slot 0 and records it.
void SelectDynamicVariable(DynamicVariableState& dv, std::string_view label, int id, float value);
void ClearDynamicVariables(DynamicVariableState& dv);
bool SlotIsPlaceholder(const DynamicVariableState& dv, int slot);

// Adds DynamicStep (times the dimension's step factor) to the dimension of slot ActiveSlot and
// clears the main window's cut-off readings; slots whose id is not dynamic are inert.
void ApplyDynamicStep(Workspace& ws);
void AddStepToSlot(DynamicVariableState& dv, DisplayState& display, float stepFactor);

// Makes room for a new entry at index 1 when EditModified is set (returns false otherwise: the
// caller then writes nothing). Enables every "UnDo" button.
bool PushUndo(DynamicVariableState& dv);
// Pushes one complete entry when EditModified is set.
bool RecordUndo(DynamicVariableState& dv, int id, float oldValue, float newValue,
                std::string_view label);
// Takes back the newest entry: its old value returns to its dimension and every slot re-reads
// its dimension.
void PopUndo(Workspace& ws);
void ClearUndo(DynamicVariableState& dv);
// The "UnDo" button of window w; true when an entry was undone (the window then redraws).
bool UndoButtonClick(Workspace& ws, DynamicWindow w);

// The k-th bar (1..4) of any window reached `position`; the window then sets the bar back to 0,
// which comes back here once with position 0 and applies nothing.
void DynamicBarChange(Workspace& ws, int slot, int position);
// The k-th bar took the focus: the value an undo of its gesture returns to.
void DynamicBarFocus(DynamicVariableState& dv, int slot);
// A gesture on the k-th bar ended: one undo entry from the value at focus to the value now. The
// window then moves the focus off the bar.
void DynamicBarGestureEnd(DynamicVariableState& dv, int slot);

// "D&ynamicVari" and its siblings: both flags follow each other.
void ToggleDynamicVariables(DynamicVariableState& dv);

// How one window shows its four bars (slots 1..4) and its "UnDo" button: the bars while the
// dynamic variables are on, each usable once its slot holds a dimension; the button with the
// undo line.
struct DynamicControlsView {
  std::array<bool, kDynamicSlots> barVisible{};
  std::array<bool, kDynamicSlots> barEnabled{};
  bool undoVisible = false;
  bool undoEnabled = false;
  friend bool operator==(const DynamicControlsView&, const DynamicControlsView&) = default;
};
DynamicControlsView DynamicControlsOf(const DynamicVariableState& dv, DynamicWindow w);

// The line describing the newest undo entry. A diagram window pads it with 46 blanks, so that a
// shorter line covers a longer previous one, and limits its length part by part.
std::string UndoLineText(const DynamicVariableState& dv, bool diagramWindow);

}  // namespace gearsim
