// Activation texts, key filters and "OK" effects of the run-setting and graphic zoom dialogs.
#include "controls/run_dialogs.h"

#include <algorithm>
#include <cmath>

#include "model/number_parse.h"
#include "model/presentation.h"
#include "model/reverse_range.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

using C = StripControl;

constexpr float kMinStep = 0.01f;
constexpr float kMaxStep = 45;
constexpr float kMaxDriverAngle = 360;
constexpr float kMinGraphicZoom = 0.5f;
constexpr float kMaxGraphicZoom = 2000;

// A bar position from a value that may be anything the user typed.
int BarPosition(double value) { return RoundToScreen(value); }

}  // namespace

bool AcceptRunDialogKey(std::string_view text, char key, bool allowMinus, std::size_t cursor) {
  if (key >= '0' && key <= '9') return true;
  if (key == kBackspace) return true;
  if (key == '.') return text.find('.') == std::string_view::npos;
  if (key == '-' && allowMinus)
    return text.find('-') == std::string_view::npos && std::min(cursor, text.size()) == 0;
  return false;
}

std::string DialogNumber(double value, int width, int decimals) {
  constexpr int kDialogTextLength = 10;
  return FormatFixedFit(value, width, decimals, kDialogTextLength, FitRule::CutDecimals);
}

RevPosLayout RevPosLayoutOf(const GearCore& core) {
  // The gear's two sense values: of one sign in layout A, otherwise layout B.
  if (const auto orientation = core.gear->Presentation().diagrams.Orientation) {
    return orientation(core) == RevArmOrientation::Same ? RevPosLayout::A : RevPosLayout::B;
  }
  return core.gear->ForwardSense() > 0 ? RevPosLayout::A : RevPosLayout::B;
}

RevPosTexts RevPosActivate(const GearCore& core) {
  const ReverseRange range = ReverseRangeOf(core);
  const double c = range.centre, n = range.norm, m = range.max;
  const auto label = [](std::string_view prefix, double v) {
    return std::string(prefix) + DialogNumber(v, 5, 3);
  };
  RevPosTexts t;
  if (RevPosLayoutOf(core) == RevPosLayout::A) {
    t.labels = {label("Rev = ", c - n), label("Cen = ", c), label("Fwd = ", c + n),
                label("Min = ", c - m), label("Max = ", c + m)};
  } else {
    t.labels = {label("Rev = ", c + n), label("Cen = ", c), label("Fwd = ", c - n),
                label("Max = ", c + m), label("Min = ", c - m)};
  }
  t.edit = DialogNumber(core.run.RevArmPos, 7, 3);
  return t;
}

void RevPosOk(GearCore& core, RunControls& controls, std::string_view text) {
  const ReverseRange range = ReverseRangeOf(core);
  const double c = range.centre, m = range.max;
  double v = ParseFloat32(text);
  if (v < c - m) v = c - m;
  if (v > c + m) v = c + m;
  core.run.RevArmPos = static_cast<float>(v);
  // The bar counts thousandths from mid gear towards the forward side, whichever layout the
  // labels take; its change handler sets RevArmPos to the nearest 0.001, the direction, the
  // buttons and clears the cut-off readings.
  const double fromCentre = range.forwardSense * (v - c);
  controls.Strip().SetPosition(C::SBRevArm, BarPosition(fromCentre * 1000));
}

std::string DrivAngActivate(const RunState& run) {
  if (run.StepAngle != 0) return "0.00";
  return DialogNumber(run.DriverAngle, 4, 2);
}

void DrivAngOk(RunState& run, RunControls& controls, std::string_view text) {
  controls.Stop();
  float angle = ParseFloat32(text);
  if (angle < 0) angle = 0;
  if (angle > kMaxDriverAngle) angle = kMaxDriverAngle;
  run.DriverAngle = angle;
  ControlStrip& strip = controls.Strip();
  strip.SetPosition(C::SBDrvAng, BarPosition(static_cast<double>(angle) * 100));
  run.StepAngle = 0;
  strip.SetEnabled(C::SBDrvAng, true);
}

std::string StpAngActivate(const RunState& run) { return DialogNumber(run.StepAngle, 4, 2); }

void StpAngOk(RunState& run, RunControls& controls, std::string_view text) {
  run.StepBarArmed = false;
  float step = ParseFloat32(text);
  if (step > kMaxStep) step = kMaxStep;
  if (step < kMinStep) step = kMinStep;
  run.SelectedStep = step;
  // The gear keeps its state: a running gear takes the new step, a stopped one stays stopped.
  ControlStrip& strip = controls.Strip();
  if (strip.Running()) {
    controls.Start();
  } else {
    controls.Stop();
  }
  // Disarmed, the bar's handler keeps the typed step instead of snapping it to the bar's values.
  strip.SetPosition(C::SBStepAng, BarPosition(4000 * std::log10(100 * static_cast<double>(step))));
  strip.SetSmallChange(C::SBDrvAng, BarPosition(static_cast<double>(step) * 100));
  strip.SetLargeChange(C::SBDrvAng, BarPosition(static_cast<double>(step) * 500));
}

std::string GraphZoomActivate(const ViewState& view) {
  return DialogNumber(view.GraphicZoom, 4, 2);
}

void GraphZoomOk(ViewState& view, std::string_view text) {
  float zoom = ParseFloat32(text);
  if (zoom < kMinGraphicZoom) zoom = kMinGraphicZoom;
  if (zoom > kMaxGraphicZoom) zoom = kMaxGraphicZoom;
  view.GraphicZoom = zoom;
}

}  // namespace gearsim
