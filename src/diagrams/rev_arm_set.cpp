// The reverse-arm position set and the positions dialog's logic.
#include "diagrams/rev_arm_set.h"

#include <algorithm>
#include <cmath>

#include "model/number_parse.h"
#include "model/reverse_range.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

// Keeps the list of up to nine reverse-arm positions and the vertical scale, and draws the dialog
// that edits them. A key passes AcceptFieldKey, the finished text is parsed and limited by
// StorePosition, SettlePositions closes the list at its first zero, and DrawPositionsDialog shows
// the result. A zero position means an unused slot throughout, so settling must come before
// drawing. Limits and header values come from the gear's reverse range around RevArmCentre.
constexpr float kMinVerticalScale = 0.1f;
// Zero would end the list at its first slot, so position 1 gets this small value instead.
constexpr float kZeroFirstPosition = 0.001f;

// Label places of positions 2..9 (design pixels); position 1's label is fixed at (13, 38).
constexpr std::array<FieldPlace, 10> kLabelPlaces{{{0, 0},
                                                   {13, 38},
                                                   {13, 51},
                                                   {13, 64},
                                                   {13, 77},
                                                   {165, 25},
                                                   {165, 38},
                                                   {165, 51},
                                                   {165, 64},
                                                   {165, 77}}};

struct HeaderItem {
  const char* word;
  float normSign;  // multiplies RevArmToCentNorm
  float maxSign;   // multiplies RevArmToCentMax
};
// Each value is centre + normSign * norm + maxSign * max. With centre 0, norm 4 and max 5 this row
// reads -5, -4, 0, 4, 5, and kHeaderOther reads 5, 4, 0, -4, -5.
constexpr std::array<HeaderItem, 5> kHeaderSame{
    {{"Min", 0, -1}, {"Rev", -1, 0}, {"Cent", 0, 0}, {"Fwd", 1, 0}, {"Max", 0, 1}}};
constexpr std::array<HeaderItem, 5> kHeaderOther{
    {{"Max", 0, 1}, {"Rev", 1, 0}, {"Cent", 0, 0}, {"Fwd", -1, 0}, {"Min", 0, -1}}};
constexpr std::array<int, 5> kHeaderX{10, 75, 140, 205, 270};

int Scaled(double v, float f) { return RoundToScreen(v * f); }

}  // namespace

float RevArmToCentNorm(const GearCore& core) { return ReverseRangeOf(core).norm; }

float RevArmToCentMax(const GearCore& core) { return ReverseRangeOf(core).max; }

RevArmOrientation Orientation(const GearCore& ws) {
  const auto fn = ws.gear->Presentation().diagrams.Orientation;
  // A gear that supplies no orientation function counts as Opposite.
  return fn != nullptr ? fn(ws) : RevArmOrientation::Opposite;
}

float ClampToRevArmRange(const GearCore& core, float value) {
  return ReverseRangeOf(core).Clamp(value);
}

std::string_view DirectionWord(const GearCore& ws, float position) {
  const float c = ws.run.RevArmCentre;
  if (position == c) return "Cen";
  const bool above = position > c;
  const bool forwardAbove = ws.gear->ForwardSense() > 0;
  // With a forward sense of -1 and centre 0, position 1.5 is above the centre while forward is
  // below it, so the word is "Rev".
  return above == forwardAbove ? "Fwd" : "Rev";
}

bool AcceptFieldKey(std::string_view text, char key) {
  if (key == '\b') return true;
  if (key >= '0' && key <= '9') return true;
  // Tests only whether the text already holds the character: "1.5" still takes '-' but no second
  // '.'.
  if (key == '-' || key == '.') return text.find(key) == std::string_view::npos;
  return false;
}

void StorePositionField(GearCore& core, DiagramState& diagrams, int field, std::string_view text) {
  StorePosition(core, diagrams, field, ParseFloat32(text));
}

void StorePosition(GearCore& ws, DiagramState& diagrams, int field, float value) {
  if (field >= 1 && field <= 9) {
    float v = value;
    // Must come before the clamp, which lets 0 through unchanged. In fields 2 to 9 a zero is
    // stored as it is and ends the list.
    if (field == 1 && v == 0) v = kZeroFirstPosition;
    ws.run.RevArmSet[static_cast<std::size_t>(field)] = ClampToRevArmRange(ws, v);
  } else if (field == 10) {
    // Written so that a NaN can never slip past the floor.
    diagrams.VerticalScale = value >= kMinVerticalScale ? value : kMinVerticalScale;
  }
}

std::string PositionLabel(int k) { return "Rev Arm Position  " + std::to_string(k); }

FieldPlace PositionLabelPlace(int k, TextScale scale) {
  // A k outside 1..9 takes the place of the nearest valid label.
  const FieldPlace p = kLabelPlaces[static_cast<std::size_t>(std::clamp(k, 1, 9))];
  return {Scaled(p.x, scale.sx), Scaled(p.y, scale.sy)};
}

// One pass is enough, because each zero clears the next slot before the loop gets there: 2, 0, 3,
// 4 becomes 2, 0, 0, 0 with a count of 1. The count is assigned only at non-zero slots, so
// position 1 has to be non-zero, as StorePosition leaves it.
void SettlePositions(RunState& run, DiagramState& diagrams) {
  auto& set = run.RevArmSet;
  for (int k = 1; k <= 9; ++k) {
    const auto ku = static_cast<std::size_t>(k);
    // Slot 9 has no successor to clear, so it is handled apart and ends the loop.
    if (k == 9) {
      if (set[ku] != 0) diagrams.PositionCount = 9;
      break;
    }
    if (set[ku] != 0) {
      diagrams.PositionCount = k;
    } else {
      set[ku + 1] = 0;
    }
  }
}

PositionsDialogView DrawPositionsDialog(const GearCore& ws, const DiagramState& diagrams,
                                        Canvas& canvas, TextScale scale) {
  PositionsDialogView view;
  const float c = ws.run.RevArmCentre;
  const float norm = RevArmToCentNorm(ws);
  const float max = RevArmToCentMax(ws);
  const auto& header = Orientation(ws) == RevArmOrientation::Same ? kHeaderSame : kHeaderOther;
  canvas.SetFontScale(scale.sx, scale.sy);
  canvas.SetFontColor(colors::kBlack);
  for (std::size_t i = 0; i < header.size(); ++i) {
    const HeaderItem& h = header[i];
    const double value = c + h.normSign * norm + h.maxSign * max;
    canvas.TextOut(Scaled(kHeaderX[i], scale.sx), 4,
                   std::string(h.word) + " " + FormatFixedFit(value, 5, 3, 7));
  }
  canvas.TextOut(Scaled(13, scale.sx), Scaled(98, scale.sy), "Max of 9 Positions");
  canvas.TextOut(Scaled(13, scale.sx), Scaled(38, scale.sy), PositionLabel(1));

  const auto& set = ws.run.RevArmSet;
  view.fieldVisible[1] = true;
  for (int k = 1; k <= 9; ++k) {
    const auto ku = static_cast<std::size_t>(k);
    view.fieldText[ku] = FormatFixed(set[ku], 5, 3);
    // Stops here because index 10 of the view belongs to the vertical scale.
    if (k == 9) break;
    // A field shows once the position before it is set, so the list always offers one empty field
    // after its last entry, up to nine.
    view.fieldVisible[ku + 1] = set[ku] != 0;
    if (set[ku] != 0) {
      const FieldPlace p = PositionLabelPlace(k + 1, scale);
      canvas.TextOut(p.x, p.y, PositionLabel(k + 1));
    }
  }
  view.fieldText[10] = FormatFixed(diagrams.VerticalScale, 5, 3);
  view.fieldVisible[10] = true;
  canvas.TextOut(Scaled(13, scale.sx), Scaled(25, scale.sy), "Vertical Scale");
  return view;
}

}  // namespace gearsim
