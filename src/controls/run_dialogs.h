// What the run-setting dialogs (reverse-arm position, driver angle, step angle) and the graphic
// zoom dialog do, without their windows: the texts they show when activated, the keys their
// edit accepts and the effect of "OK", which goes through the main window's controls so that
// the bars' change handlers finish the work.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "controls/run_controls.h"
#include "model/workspace.h"

namespace gearsim {

inline constexpr char kBackspace = '\b';

// Key filter of a number edit: digits, "." and backspace, and "-" when allowMinus; a "." (or
// "-") is refused when the text already holds one, and "-" anywhere but at the start (`cursor`,
// where the key goes in; by default the end of the text). Every other key is dropped.
bool AcceptRunDialogKey(std::string_view text, char key, bool allowMinus,
                        std::size_t cursor = std::string_view::npos);

// Fixed-point text of a dialog (width.decimals), cut to at most 10 characters; a figure whose
// whole digits do not fit in exponent form.
std::string DialogNumber(double value, int width, int decimals);

// Which way round the reverse-arm dialog lists its positions: A when the gear's two sense
// values have one sign, B otherwise (a zero or opposite signs).
enum class RevPosLayout { A, B };
RevPosLayout RevPosLayoutOf(const GearCore& core);

// The reverse-arm dialog's five value labels: top row left, middle, right; second row left,
// right.
struct RevPosTexts {
  std::array<std::string, 5> labels;
  std::string edit;
};

RevPosTexts RevPosActivate(const GearCore& core);
void RevPosOk(GearCore& core, RunControls& controls, std::string_view text);

std::string DrivAngActivate(const RunState& run);
void DrivAngOk(RunState& run, RunControls& controls, std::string_view text);

std::string StpAngActivate(const RunState& run);
void StpAngOk(RunState& run, RunControls& controls, std::string_view text);

// The graphic zoom dialog: digits, "." and backspace; the value kept within 0.5..2000.
std::string GraphZoomActivate(const ViewState& view);
void GraphZoomOk(ViewState& view, std::string_view text);

// Captions and fixed labels of the four dialogs.
namespace dialog_text {
inline constexpr std::string_view kRevPosCaption = "Reverse Arm Position";
inline constexpr std::string_view kDrivAngCaption = "Driver Angle";
inline constexpr std::string_view kStpAngCaption = "Step Angle";
inline constexpr std::string_view kGraphZoomCaption = "Set Zoom of Dimensional Graphic Position";
inline constexpr std::string_view kEnter = "Enter";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kDrivAngMin = "Min = 0.00";
inline constexpr std::string_view kDrivAngMax = "Max = 360.00";
inline constexpr std::string_view kStpAngMin = "Min = 0.01";
inline constexpr std::string_view kStpAngMax = "Max = 45.00";
inline constexpr std::string_view kGraphZoomMin = "Min = 0.5";
inline constexpr std::string_view kGraphZoomMax = "Max = 2000.0";
inline constexpr std::string_view kGraphZoomNote =
    "Approximate Factor = Locomotive Gauge in Units Used";
}  // namespace dialog_text

}  // namespace gearsim
