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

void Text(Canvas& canvas, double x, TextPlace at, float sx, float sy, std::string_view text) {
  const double y = at.scaleY ? at.y * sy : at.y;
  canvas.TextOut(RoundToScreen(x * sx), RoundToScreen(y), text);
}

}  // namespace

void DrawUndoLine(Canvas& canvas, const DynamicVariableState& dv, DynamicPanelPlace place,
                  float fontScaleX, float fontScaleY) {
  if (!dv.UndoLineOn) return;
  const TextPlace at = LayoutOf(place).undoLine;
  Text(canvas, at.x, at, fontScaleX, fontScaleY,
       UndoLineText(dv, place == DynamicPanelPlace::Diagram));
}

void DrawDynamicSlots(Canvas& canvas, const DynamicVariableState& dv, DynamicPanelPlace place,
                      float fontScaleX, float fontScaleY) {
  if (!dv.DynamicVariablesOn) return;
  const PanelLayout& layout = LayoutOf(place);
  canvas.SetFontColor(colors::kBlack);
  if (SlotIsPlaceholder(dv, 1)) {
    canvas.SetFontColor(colors::kRed);
    for (std::size_t i = 0; i < kRequestLines.size(); ++i)
      Text(canvas, layout.request[i].x, layout.request[i], fontScaleX, fontScaleY,
           kRequestLines[i]);
    canvas.SetFontColor(colors::kBlack);
    return;
  }
  for (int k = 1; k <= kDynamicSlots; ++k) {
    const DynSlot& slot = dv.DynamicVariables[static_cast<std::size_t>(k)];
    const TextPlace row = layout.labels[static_cast<std::size_t>(k - 1)];
    Text(canvas, row.x, row, fontScaleX, fontScaleY, slot.label);
    Text(canvas, layout.valueX, row, fontScaleX, fontScaleY, FormatFixed(slot.value, 6, 3));
  }
}

void DrawDynamicPanel(Canvas& canvas, const DynamicVariableState& dv, DynamicPanelPlace place,
                      float fontScaleX, float fontScaleY) {
  DrawDynamicSlots(canvas, dv, place, fontScaleX, fontScaleY);
  DrawUndoLine(canvas, dv, place, fontScaleX, fontScaleY);
}

}  // namespace gearsim
