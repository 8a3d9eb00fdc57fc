// Drawing of the dynamic-variables panel and the undo line.
#include "render/dynamic_panel.h"

#include <array>
#include <string_view>

#include "model/text_format.h"
#include "model/view_transform.h"

namespace gearsim {

namespace {

// A design-pixel text position; the top row of a diagram's panel sits at a fixed height that
// the large font does not move.
struct TextPlace {
  double x, y;
  bool scaleY = true;
};

struct PanelLayout {
  std::array<TextPlace, 4> labels;  // slots 1..4
  double valueX;
  std::array<TextPlace, 3> request;  // the red block while nothing is selected
  TextPlace undoLine;
};

// clang-format off
constexpr PanelLayout kMainLayout{
    {{{377, 71}, {377, 83}, {377, 95}, {377, 107}}},
    498,
    {{{377, 71}, {377, 81}, {377, 95}}},
    {320, 128},
};
constexpr PanelLayout kDiagramLayout{
    {{{235, 2, false}, {235, 14}, {235, 26}, {235, 38}}},
    363,
    {{{235, 2, false}, {235, 12}, {235, 26}}},
    {150, 51},
};
// clang-format on

constexpr std::string_view kStars = "*******************************";
constexpr std::array<std::string_view, 3> kRequestLines = {kStars, "* First Select Dimensions *",
                                                           kStars};

const PanelLayout& LayoutOf(DynamicPanelPlace place) {
  return place == DynamicPanelPlace::MainWindow ? kMainLayout : kDiagramLayout;
}

// A diagram's panel lies over the diagram's grid: its texts are drawn on white boxes, painted
// for every text before any text, so that no box cuts into the row above. The boxes span each
// text's width, the trailing blanks of the undo line included, and one line's height.
enum class Pass { Background, Text };

constexpr double kLineHeight = 13;  // design pixels of a line of the 8-point font

void Text(Canvas& canvas, Pass pass, double x, TextPlace at, float sx, float sy,
          std::string_view text) {
  const int left = RoundToScreen(x * sx);
  const int top = RoundToScreen(at.scaleY ? at.y * sy : at.y);
  if (pass == Pass::Text) {
    canvas.TextOut(left, top, text);
    return;
  }
  canvas.FillRect(left, top, left + canvas.TextWidth(text), top + RoundToScreen(kLineHeight * sy),
                  colors::kWhite);
}

void UndoLine(Canvas& canvas, Pass pass, const DynamicVariableState& dv, DynamicPanelPlace place,
              float sx, float sy) {
  if (!dv.UndoLineOn) return;
  const TextPlace at = LayoutOf(place).undoLine;
  Text(canvas, pass, at.x, at, sx, sy, UndoLineText(dv, place == DynamicPanelPlace::Diagram));
}

void Slots(Canvas& canvas, Pass pass, const DynamicVariableState& dv, DynamicPanelPlace place,
           float sx, float sy) {
  if (!dv.DynamicVariablesOn) return;
  const PanelLayout& layout = LayoutOf(place);
  canvas.SetFontColor(colors::kBlack);
  if (SlotIsPlaceholder(dv, 1)) {
    canvas.SetFontColor(colors::kRed);
    for (std::size_t i = 0; i < kRequestLines.size(); ++i)
      Text(canvas, pass, layout.request[i].x, layout.request[i], sx, sy, kRequestLines[i]);
    canvas.SetFontColor(colors::kBlack);
    return;
  }
  for (int k = 1; k <= kDynamicSlots; ++k) {
    const DynSlot& slot = dv.DynamicVariables[static_cast<std::size_t>(k)];
    const TextPlace row = layout.labels[static_cast<std::size_t>(k - 1)];
    Text(canvas, pass, row.x, row, sx, sy, slot.label);
    // A value too wide for its place (a gigantic dimension) is shown in exponent form.
    Text(canvas, pass, layout.valueX, row, sx, sy, FormatFixedFit(slot.value, 6, 3, 7));
  }
}

}  // namespace

void DrawUndoLine(Canvas& canvas, const DynamicVariableState& dv, DynamicPanelPlace place,
                  float fontScaleX, float fontScaleY) {
  UndoLine(canvas, Pass::Text, dv, place, fontScaleX, fontScaleY);
}

void DrawDynamicSlots(Canvas& canvas, const DynamicVariableState& dv, DynamicPanelPlace place,
                      float fontScaleX, float fontScaleY) {
  Slots(canvas, Pass::Text, dv, place, fontScaleX, fontScaleY);
}

void DrawDynamicPanel(Canvas& canvas, const DynamicVariableState& dv, DynamicPanelPlace place,
                      float fontScaleX, float fontScaleY) {
  if (place == DynamicPanelPlace::Diagram) {
    Slots(canvas, Pass::Background, dv, place, fontScaleX, fontScaleY);
    UndoLine(canvas, Pass::Background, dv, place, fontScaleX, fontScaleY);
  }
  Slots(canvas, Pass::Text, dv, place, fontScaleX, fontScaleY);
  UndoLine(canvas, Pass::Text, dv, place, fontScaleX, fontScaleY);
}

}  // namespace gearsim
