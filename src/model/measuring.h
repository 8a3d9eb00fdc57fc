// State of the measuring tools: the two reference points' switch, pivot data mode and its pick
// exchange, and the choices and row texts of the lines and circles window. The reference points'
// coordinates are pivots 19 and 20 of the PivotTable; the overlay entries and the pivot slots
// are in model/overlay_state.h.
#pragma once

#include <array>
#include <string>

#include "model/overlay_state.h"

namespace gearsim {

// The lines window's radio groups, by item number; kNoChoice when nothing is chosen.
inline constexpr int kNoChoice = -1;

enum class OverlayKind : int { Line = 0, Circle = 1 };
inline constexpr int kOverlayKindCount = 2;

// What the points of an entry are attached to.
enum class OverlayReference : int {
  Absolute = 0,        // "0,0": both points (circle: the centre) absolute
  Pivot1 = 1,          // both points (circle: the centre) follow anchor pivot 1
  Pivot1Absolute = 2,  // lines only: first point follows anchor pivot 1, second absolute
  Pivot1Pivot2 = 3,    // lines only: first point follows anchor pivot 1, second anchor pivot 2
};
inline constexpr int kOverlayReferenceCount = 4;

inline constexpr int kLinesColumns = 4;  // Point1Vert, Point1Horz, Point2Vert, Point2Horz

// The texts of one row of the lines window: type, colour and reference cells and the four number
// fields. They are the window's own state: a choice shows in its row before "Draw Close" stores
// it, and a value outside the tables leaves a cell as it was.
struct LinesRow {
  std::string type;
  std::string colour;
  std::string reference;
  std::array<std::string, kLinesColumns> fields{};
  friend bool operator==(const LinesRow&, const LinesRow&) = default;
};

struct LinesWindowState {
  int TypeChoice = kNoChoice;       // 0 "Line", 1 "Circle"
  int ColourChoice = kNoChoice;     // 0..5, the colour table
  int ReferenceChoice = kNoChoice;  // 0..3, OverlayReference
  bool DrawCloseEnabled = false;
  // The window is closed so that the user can pick an anchor pivot on the drawing.
  bool PickPivotPending = false;
  // Reference point 1 as it was the last time the window opened with no reference chosen.
  double RefPoint1AtOpenH = 0;
  double RefPoint1AtOpenV = 0;
  std::array<LinesRow, kOverlayEntryCount> rows{};  // rows 1..20 at 0..19
  friend bool operator==(const LinesWindowState&, const LinesWindowState&) = default;
};

struct MeasuringState {
  bool RefPtsOn = false;     // reference points shown; needed for every pick
  bool PivotDataOn = false;  // pivot data list shown and picking possible
  int ArmedSlot = 1;         // 1..6, the slot the next pick fills
  bool PivotPickArmed = false;
  // Set by every left press, cleared when the lines window closes for a two-pivot pick and when
  // a right press completes that pick.
  bool LeftPressed = false;
  int LastNearestPivot = 0;  // reused when no pivot is near enough
  friend bool operator==(const MeasuringState&, const MeasuringState&) = default;
};

// The reference points shown.
inline void ShowRefPoints(MeasuringState& m) { m.RefPtsOn = true; }
// Pivot data mode on, with the reference points that every pick needs.
inline void ShowPivotData(MeasuringState& m) {
  m.PivotDataOn = true;
  ShowRefPoints(m);
}

}  // namespace gearsim
