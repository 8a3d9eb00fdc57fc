// The field grids of the two dimension dialogs (frame and cylinder), as plain tables each gear
// holds in its presentation. One dialog class lays out and runs either grid; the dynamic
// variables read the same rows to know which ids a scroll bar may nudge and by how much.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace gearsim {

struct Workspace;

enum class FieldRole {
  Recorded,    // gray field: commit records a dynamic variable and, when typed, an undo entry
  NormLimit,   // the reverse-arm limit "Norm", white, its own entry rule
  MaxLimit,    // the reverse-arm limit "Max", white, its own entry rule
  Calculated,  // white, read-only: a value the solver computes, shown at activation
};

struct DimensionField {
  int column;      // 1..3
  int captionRow;  // row of the (first) caption line and of the small button
  int fieldRow;    // row of the number field; one below captionRow for a two-line caption
  std::string_view caption;
  std::string_view caption2;  // second caption line, empty for a one-line caption
  int number;                 // field number N, also the small button's number
  // VariableId (100 + N in the cylinder dialog). A recorded field's short label (the undo line's,
  // the dynamic variables') is the dimension's variable name in the gear's registry.
  int id;
  FieldRole role = FieldRole::Recorded;
  // Multiplier of a dynamic-variable step: the angle dimensions move faster than lengths.
  float stepFactor = 1;
  // Calculated fields only: the value shown.
  float (*calculated)(const Workspace& ws) = nullptr;

  // The dimension graphic the small button selects (0 = none).
  constexpr int GraphicId(bool cylinderDialog) const {
    return cylinderDialog ? 100 + number : number;
  }
};

// One dialog of one gear: its grid and the places that differ between the gears.
struct DimensionDialogLayout {
  std::span<const DimensionField> fields;
  std::array<int, 3> fieldX{};  // x of the number fields of columns 1..3
  int hintY1 = 0, hintY2 = 0;   // design pixels of the two hint lines, scaled by fy
  int clientWidth = 0, clientHeight = 0;
  std::string_view note;     // an extra note drawn on the dialog ("** Calculated Value")
  int noteX = 0, noteY = 0;  // design pixels, scaled by fx and fy
};

struct DimensionDialogs {
  DimensionDialogLayout frame;
  DimensionDialogLayout cylinder;
};

}  // namespace gearsim
