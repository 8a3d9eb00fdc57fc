// The rules of the lines and circles window ("Draw Lines"): its radio groups, buttons, row
// numbers and number fields, the exchange by which it closes so that the user can pick anchor
// pivots on the drawing and opens again, the conversion of a new entry to its reference frame,
// and the refresh of all rows from the entries. The window forwards its events here and mirrors
// ws.lines afterwards; refusals beep through the sound port the window passes in.
#pragma once

#include <array>
#include <string_view>

#include "model/measuring.h"
#include "model/overlay_state.h"

namespace gearsim {

struct Workspace;
class SoundPort;

struct OverlayColour {
  std::string_view name;  // the radio item and the row text
  float stored;           // the entry's Colour, 0x00BBGGRR
};

// clang-format off
inline constexpr std::array<OverlayColour, 6> kOverlayColours{{
    {"Black", 0},
    {"Red", 255},
    {"Green", 32768},
    {"Yellow", 65535},
    {"Blue", 16711680},
    {"Gray", 8421504},
}};
// clang-format on

inline constexpr std::array<std::string_view, kOverlayKindCount> kOverlayKindTexts{"Line",
                                                                                   "Circle"};
// The radio items of "  Referenced to  " and the row texts, by OverlayReference.
inline constexpr std::array<std::string_view, kOverlayReferenceCount> kReferenceItems{
    "0,0", "Pivot1", "Piv1/0,0", "Piv1/Piv2"};
inline constexpr std::array<std::string_view, kOverlayReferenceCount> kReferenceRowTexts{
    "0 , 0", "Pivot1", "Piv1/0,0", "Piv1/P2"};
// The reference cell of an attached entry whose anchor index names no pivot of the table.
inline constexpr std::string_view kNoPivotText = "NoPivot";

// Anchors of the lines window: the pivots nearest a reference point among 1..26.
inline constexpr int kLastAnchorPivot = 26;

enum class LinesVerdict { KeepOpen, CloseWindow };

// Menu item "&DrawLinesCircles" and its tool button: beeps when both reference points are at the
// origin; the window opens in any case.
void LinesMenuClick(const Workspace& ws, SoundPort& sound);
// Activation of the window (each time it is shown).
void LinesActivate(Workspace& ws);
void LinesRowClick(Workspace& ws, int row);
LinesVerdict LinesTypeChosen(Workspace& ws, int item, SoundPort& sound);
void LinesColourChosen(Workspace& ws, int item, SoundPort& sound);
LinesVerdict LinesReferenceChosen(Workspace& ws, int item, SoundPort& sound);
// "Draw Close" always closes the window.
void LinesDrawCloseClick(Workspace& ws, SoundPort& sound);
void LinesClearLineClick(Workspace& ws);
void LinesCloseClick(Workspace& ws);

// Key filter of number field `column` (1..4) of `row` (1..20) with its current text.
bool LinesFieldKeyAllowed(const Workspace& ws, int row, int column, char key,
                          std::string_view text);
// Leaving a number field: its text is stored in the bound field of that row's entry, and the
// field keeps the text as typed.
void LinesFieldExit(Workspace& ws, int row, int column, std::string_view text);

// Refreshes every row from the entries (after a data file was opened, or its dialog cancelled).
void LinesDataClick(Workspace& ws);
// Every row shown afresh from entries replaced as a whole (a data file opened): emptied, then
// refreshed, so that a cell whose stored code names nothing is left empty.
void ShowReplacedEntries(Workspace& ws);

}  // namespace gearsim
