// The reverse-arm positions of the sine, oval and steam diagrams (RevArmSet, PositionCount,
// VerticalScale) and the logic of the positions dialog TSetRevArm: its key filter, how a field is
// stored and what the dialog shows when it draws.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/canvas.h"
#include "model/presentation.h"
#include "model/workspace.h"

namespace gearsim {

// Multipliers of the fixed text positions (1, or 1.27 and 1.22 with the large font).
struct TextScale {
  float sx = 1;
  float sy = 1;
};

float RevArmToCentNorm(const GearCore& core);
float RevArmToCentMax(const GearCore& core);
RevArmOrientation Orientation(const GearCore& core);

// 0 stays 0 (an unused slot); any other value is limited to RevArmCentre +- RevArmToCentMax.
float ClampToRevArmRange(const GearCore& core, float value);

// "Cen" at the centre exactly, otherwise "Fwd" or "Rev" by the side the gear runs forward on.
std::string_view DirectionWord(const GearCore& core, float position);

// The dialog's key filter: true when the key may go into a field holding `text`. Backspace
// ('\b'), digits, one '-' and one '.' pass.
bool AcceptFieldKey(std::string_view text, char key);

// Stores a field on leaving it: field 1..9 a position (position 1: 0 becomes 0.001, then the
// range clamp), field 10 the vertical scale (at least 0.1). Other field numbers are ignored.
void StorePositionField(GearCore& core, DiagramState& diagrams, int field, std::string_view text);
void StorePosition(GearCore& core, DiagramState& diagrams, int field, float value);

// What the dialog shows after a drawing: each field's text and whether it is visible.
struct PositionsDialogView {
  std::array<std::string, 11> fieldText;  // 1..9 positions, 10 the vertical scale
  std::array<bool, 11> fieldVisible{};
};

// Field places in the dialog (design pixels), index 1..10.
struct FieldPlace {
  int x, y;
};
inline constexpr std::array<FieldPlace, 11> kPositionFieldPlaces{{{0, 0},
                                                                  {112, 38},
                                                                  {112, 51},
                                                                  {112, 64},
                                                                  {112, 77},
                                                                  {271, 25},
                                                                  {271, 38},
                                                                  {271, 51},
                                                                  {271, 64},
                                                                  {271, 77},
                                                                  {112, 25}}};

// Ends the position list at the first zero position (forcing every later one to 0) and
// recomputes PositionCount; the dialog does this before it draws.
void SettlePositions(RunState& run, DiagramState& diagrams);

// Draws the header and labels of the settled list.
PositionsDialogView DrawPositionsDialog(const GearCore& core, const DiagramState& diagrams,
                                        Canvas& canvas, TextScale scale);

// The label of position k (1..9) and where the dialog draws it; what a key press in field k
// (1..8) opens.
std::string PositionLabel(int k);
FieldPlace PositionLabelPlace(int k, TextScale scale);

}  // namespace gearsim
