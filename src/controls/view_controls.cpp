// The view controls: pan, zoom, "Norm" and the presets.
#include "controls/view_controls.h"

namespace gearsim {

namespace {

using C = StripControl;

// The same order numbers the slots of panSteps_: 0 vertical, 1 horizontal, 2 zoom.
constexpr std::array kPanZoomBars{C::SBPanVert, C::SBPanHorz, C::SBZoom};

// Limits of the zoomed scale.
constexpr double kMaxViewScale = 3000;
constexpr double kMinViewScale = 0.5;

}  // namespace

ViewControls::ViewControls(ControlStrip& strip, ViewState& view) : strip_(strip), view_(view) {
  strip_.SetBarHandler(C::SBPanVert, [this](int position) { SBPanVertChange(position); });
  strip_.SetBarHandler(C::SBPanHorz, [this](int position) { SBPanHorzChange(position); });
  strip_.SetBarHandler(C::SBZoom, [this](int position) { SBZoomChange(position); });
}

// Each bar has its own slot, so the step history of one does not disturb another. The caller puts
// the bar back to 0 after using the step.
double ViewControls::PanStep(std::size_t slot, int position) {
  strip_.SetEnabled(C::NormVHZ, true);
  return ScrollStep(panSteps_[slot], position, kPanZoomStep);
}

void ViewControls::SBPanVertChange(int position) {
  const double d = PanStep(0, position);
  ViewTransform& v = view_.current;
  v.ViewYOffset = static_cast<float>(v.ViewYOffset - d);
  // The bar reports steps, not the pan itself; at rest in the middle it can be moved either way
  // again.
  strip_.SetPosition(C::SBPanVert, 0);
}

void ViewControls::SBPanHorzChange(int position) {
  const double d = PanStep(1, position);
  ViewTransform& v = view_.current;
  v.ViewXOffset = static_cast<float>(v.ViewXOffset + d);
  strip_.SetPosition(C::SBPanHorz, 0);
}

void ViewControls::SBZoomChange(int position) {
  const double d = PanStep(2, position);
  ViewTransform& v = view_.current;
  const double s = v.ViewScale;
  // The step counts as a percentage of the present scale: 100 with a step of 5 becomes 105.
  const double scaled = s + s * d * 0.01;
  // The offsets follow the unlimited scale, so that (320, 240) stays where it is.
  v.ViewXOffset = static_cast<float>((v.ViewXOffset - kZoomCentreX) * scaled / s + kZoomCentreX);
  // A point's distance from the zoom centre grows with the scale: from 100 to 105, an offset of
  // 340 becomes (340 - 240) * 1.05 + 240 = 345.
  v.ViewYOffset = static_cast<float>((v.ViewYOffset - kZoomCentreY) * scaled / s + kZoomCentreY);
  double limited = scaled;
  if (limited > kMaxViewScale) limited = kMaxViewScale;
  if (limited < kMinViewScale) limited = kMinViewScale;
  // The stored scale stays at 0.5 or more, which keeps the division by `s` on the next zoom away
  // from zero.
  v.ViewScale = static_cast<float>(limited);
  strip_.SetPosition(C::SBZoom, 0);
}

void ViewControls::NormVHZClick() {
  // The bars are reset before "Norm" is disabled, because their handlers enable it.
  for (StripControl bar : kPanZoomBars) strip_.SetPosition(bar, 0);
  view_.ShowHome();
  strip_.SetEnabled(C::NormVHZ, false);
  strip_.SetEnabled(C::Preset0, true);
}

void ViewControls::Preset0Click() {
  // Slot 0 holds the captured view, and the disabled Preset0 button is the only mark that a
  // capture is waiting for PresetClick.
  view_.PresetTable[0] = view_.current;
  strip_.SetEnabled(C::Preset0, false);
  strip_.SetEnabled(C::NormVHZ, true);
}

void ViewControls::PresetClick(int k) {
  // Slot 0 is kept for the capture, so 0 is refused along with numbers beyond the table's presets.
  if (k < 1 || k > 6) return;
  auto& table = view_.PresetTable;
  const auto slot = static_cast<std::size_t>(k);
  // "P" pressed before: this preset takes the view captured then.
  if (!strip_.State(C::Preset0).enabled) table[slot] = table[0];
  view_.current = table[slot];
  strip_.SetEnabled(C::NormVHZ, true);
  strip_.SetEnabled(C::Preset0, true);
}

void ViewControls::ShowReplacedState() {
  for (StripControl bar : kPanZoomBars) strip_.SetPosition(bar, 0);
  // This comes after the bars for the same reason as in NormVHZClick: their handlers would enable
  // "Norm" even for the home view.
  strip_.SetEnabled(C::NormVHZ, !view_.AtHome());
  strip_.SetEnabled(C::Preset0, true);
}

void ViewControls::SetPanZoomClick() {
  const bool show = !strip_.PanZoomShown();
  strip_.SetPanZoomShown(show);
  for (StripControl bar : kPanZoomBars) strip_.SetVisible(bar, show);
}

}  // namespace gearsim
