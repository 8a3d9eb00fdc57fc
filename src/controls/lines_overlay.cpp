// Lines and circles window rules.
#include "controls/lines_overlay.h"

#include <cmath>

#include "controls/measuring_controls.h"
#include "model/number_parse.h"
#include "model/overlay_codes.h"
#include "model/sound_port.h"
#include "model/text_format.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using Ref = OverlayReference;

// The entry field each number column is bound to, columns 1..4.
constexpr std::array<float OverlayEntry::*, kLinesColumns> kColumnFields{
    &OverlayEntry::Point1Vert, &OverlayEntry::Point1Horz, &OverlayEntry::Point2Vert,
    &OverlayEntry::Point2Horz};
// A circle needs a centre, in columns 1 and 2, and a radius, in column 4. Column 3 has nothing to
// hold, so it is blanked and takes no keys.
constexpr int kCircleEmptyColumn = 3;

constexpr char kBackspace = '\b';

// A number of a row: three decimals in a minimum width of seven, cut to ten characters (a
// gigantic one in exponent form, so that the row never shows a different number).
constexpr int kRowTextLength = 10;
std::string RowText(double value) {
  return FormatFixedFit(value, 7, 3, kRowTextLength, FitRule::CutDecimals);
}

// An index that passes lies in 0 to count - 1, so callers can use it directly on a table with
// count entries.
bool Chosen(int choice, int count) { return choice >= 0 && choice < count; }

// This gates both the enabling of the draw button and the conversion in LinesDrawCloseClick, whose
// casts to the enums depend on it.
bool AllChosen(const LinesWindowState& w) {
  return Chosen(w.TypeChoice, kOverlayKindCount) &&
         Chosen(w.ColourChoice, static_cast<int>(kOverlayColours.size())) &&
         Chosen(w.ReferenceChoice, kOverlayReferenceCount);
}

// The draw button is disabled along with the choices, as it may be enabled only while all three
// are made. PickPivotPending is left alone here; callers that end an entry clear it themselves.
void ClearChoices(LinesWindowState& w) {
  w.TypeChoice = kNoChoice;
  w.ColourChoice = kNoChoice;
  w.ReferenceChoice = kNoChoice;
  w.DrawCloseEnabled = false;
}

bool IsRow(int row) { return row >= 1 && row <= kOverlayEntryCount; }

// Rows count from 1 while the array counts from 0. The row is not checked, so callers pass one
// that went through IsRow, comes from CurrentRow or from a loop over the valid rows; row 0 would
// wrap to a huge index.
LinesRow& Row(Workspace& ws, int row) { return ws.lines.rows[static_cast<std::size_t>(row - 1)]; }

// CurrentEntry moves by one around a pick; it is kept where a row can be reached again.
void StepCurrentEntry(Workspace& ws, int delta) {
  // A value outside 0 to kOverlayEntryCount restarts at 1 before the step. 0 itself is allowed
  // because a pick on row 1 steps back to 0 while the window is closed and returns to 1 when it
  // opens: 1, 0, 1.
  int& e = ws.overlay.CurrentEntry;
  if (e < 0 || e > kOverlayEntryCount) e = 1;
  e += delta;
  if (e < 0) e = 0;
  if (e > kOverlayEntryCount) e = kOverlayEntryCount;
}

// Anchor pivot `which` (1 or 2) of the current entry: the pivot nearest reference point `which`.
void FindAnchor(Workspace& ws, int which) {
  OverlayEntry& e = ws.overlay.Entry(CurrentRow(ws.overlay));
  float& index = which == 1 ? e.RefPivot1Index : e.RefPivot2Index;
  const auto ref = static_cast<std::size_t>(which == 1 ? kRefPoint1 : kRefPoint2);
  // The reference point serves as the picked position here. The entry's own end points were copied
  // out when the reference was chosen, so the reference points are free to move during the pick.
  const int found =
      NearestPivotAmong(ws.pivots, 1, kLastAnchorPivot, ws.pivots.H[ref], ws.pivots.V[ref], -1);
  // When no pivot is found, the entry keeps the anchor it had, and the position below is taken
  // from that one. If that index names no pivot either, the stored position stays unchanged.
  if (found >= 0) index = static_cast<float>(found);
  const std::optional<int> p = AnchorPivot(ws.pivots, index);
  if (!p) return;
  const auto u = static_cast<std::size_t>(*p);
  (which == 1 ? e.RefPivot1Horz : e.RefPivot2Horz) = ws.pivots.H[u];
  (which == 1 ? e.RefPivot1Vert : e.RefPivot2Vert) = ws.pivots.V[u];
}

// Shows a value in its column and, where the conversion replaced it, keeps the value as read
// back from that text, so that the entry holds what the row shows.
void Fill(LinesRow& row, OverlayEntry& e, int column, std::optional<double> replaced) {
  // Without a replacement only the text is rounded and the entry keeps full precision. With a
  // replacement of 1.23456 the row shows 1.235 and the entry then holds 1.235 too. The column must
  // be 1 to 4.
  float& field = e.*kColumnFields[static_cast<std::size_t>(column - 1)];
  std::string& text = row.fields[static_cast<std::size_t>(column - 1)];
  text = RowText(replaced ? *replaced : field);
  if (replaced) field = ParseFloat32(text);
}

// The new entry in its reference frame, and its row.
void ConvertAndFill(Workspace& ws) {
  // Requires all three choices, since the two casts below do not check them. The end points and
  // anchor positions must already be in the entry, from LinesReferenceChosen and FindAnchor.
  const int k = CurrentRow(ws.overlay);
  OverlayEntry& e = ws.overlay.Entry(k);
  LinesRow& row = Row(ws, k);
  const double r1h = e.RefPivot1Horz, r1v = e.RefPivot1Vert;
  const double r2h = e.RefPivot2Horz, r2v = e.RefPivot2Vert;
  const auto kind = static_cast<OverlayKind>(ws.lines.TypeChoice);
  const auto ref = static_cast<Ref>(ws.lines.ReferenceChoice);
  if (kind == OverlayKind::Line) {
    // Take point 1 at H 12, pivot 1 at 10, point 2 at 30 and pivot 2 at 25. Point 1 is stored as 2
    // for each attached reference. Point 2 is stored as 20 with Pivot1, as 5 with Pivot1Pivot2,
    // and stays 30 with Pivot1Absolute, where v2 and h2 remain empty.
    const bool first = ref != Ref::Absolute;
    Fill(row, e, 1, first ? std::optional<double>(e.Point1Vert - r1v) : std::nullopt);
    Fill(row, e, 2, first ? std::optional<double>(e.Point1Horz - r1h) : std::nullopt);
    std::optional<double> v2, h2;
    if (ref == Ref::Pivot1) {
      v2 = e.Point2Vert - r1v;
      h2 = e.Point2Horz - r1h;
    } else if (ref == Ref::Pivot1Pivot2) {
      v2 = e.Point2Vert - r2v;
      h2 = e.Point2Horz - r2h;
    }
    Fill(row, e, 3, v2);
    Fill(row, e, 4, h2);
    return;
  }
  if (ref != Ref::Absolute && ref != Ref::Pivot1) return;  // circles are cleared before this
  const bool attached = ref == Ref::Pivot1;
  // The centre is reference point 1 as captured; the radius the distance to reference point 2.
  const double h0 = attached ? ws.lines.RefPoint1AtOpenH : e.Point1Horz;
  const double v0 = attached ? ws.lines.RefPoint1AtOpenV : e.Point1Vert;
  // A centre at H 2, V 3 with the second point at H 5, V 7 gives differences of 3 and 4 and a
  // radius of 5. The radius is a length, so it is the same whether the centre is stored absolute
  // or as an offset.
  const double radius = std::hypot(e.Point2Horz - h0, e.Point2Vert - v0);
  Fill(row, e, 1, attached ? std::optional<double>(e.Point1Vert - r1v) : std::nullopt);
  Fill(row, e, 2, attached ? std::optional<double>(e.Point1Horz - r1h) : std::nullopt);
  // Only the text is emptied; Point2Vert in the entry keeps the captured coordinate.
  row.fields[kCircleEmptyColumn - 1].clear();
  // The radius replaces the captured coordinate in Point2Horz, so for a circle that field is a
  // length, not a position.
  Fill(row, e, 4, radius);
}

}  // namespace

// Both reference points at exactly 0, 0 are taken as not set. This only warns; LinesTypeChosen
// makes the same test again and closes the window.
void LinesMenuClick(const Workspace& ws, SoundPort& sound) {
  const PivotTable& p = ws.pivots;
  if (p.H[kRefPoint1] == 0 && p.V[kRefPoint1] == 0 && p.H[kRefPoint2] == 0 && p.V[kRefPoint2] == 0)
    sound.Beep();
}

void LinesActivate(Workspace& ws) {
  LinesWindowState& w = ws.lines;
  // No reference chosen means a new entry is starting, so reference point 1 is captured. On the
  // return from a pick a choice is still held and the capture is skipped; otherwise a point moved
  // by the pick would replace the circle's centre.
  if (w.ReferenceChoice == kNoChoice) {
    w.RefPoint1AtOpenH = ws.pivots.H[kRefPoint1];
    w.RefPoint1AtOpenV = ws.pivots.V[kRefPoint1];
  }
  const int ref = w.ReferenceChoice;
  if (ref >= static_cast<int>(Ref::Pivot1) && ref < kOverlayReferenceCount) {
    // The window opens again after a pick: back to the entry it closed on.
    StepCurrentEntry(ws, +1);
    FindAnchor(ws, 1);
    // Only Pivot1Pivot2 ties the second point to a pivot. With Pivot1Absolute that point stays
    // absolute and needs no anchor.
    if (ref == static_cast<int>(Ref::Pivot1Pivot2)) FindAnchor(ws, 2);
  }
}

// Moving to another row drops the choices made so far, so they cannot be applied to the wrong
// entry. The stored entries and the row texts are not touched.
void LinesRowClick(Workspace& ws, int row) {
  if (!IsRow(row)) return;
  ws.overlay.CurrentEntry = row;
  ClearChoices(ws.lines);
}

// The type comes first: the colour and the reference are refused until it is chosen. Without
// reference points there is nothing to draw from, so the choice is dropped and the verdict tells
// the window to close.
LinesVerdict LinesTypeChosen(Workspace& ws, int item, SoundPort& sound) {
  LinesWindowState& w = ws.lines;
  if (!Chosen(item, kOverlayKindCount)) return LinesVerdict::KeepOpen;
  const PivotTable& p = ws.pivots;
  if (p.H[kRefPoint1] == 0 && p.V[kRefPoint1] == 0 && p.H[kRefPoint2] == 0 &&
      p.V[kRefPoint2] == 0) {
    sound.Beep();
    w.TypeChoice = kNoChoice;
    return LinesVerdict::CloseWindow;
  }
  w.TypeChoice = item;
  // Only the row's text changes at this point. The entry's Kind is written later, in
  // LinesDrawCloseClick.
  Row(ws, CurrentRow(ws.overlay)).type =
      std::string(kOverlayKindTexts[static_cast<std::size_t>(item)]);
  if (AllChosen(w)) w.DrawCloseEnabled = true;
  return LinesVerdict::KeepOpen;
}

// A colour picked before a type is dropped with a beep. An accepted one shows in the row at once
// but reaches the entry only in LinesDrawCloseClick.
void LinesColourChosen(Workspace& ws, int item, SoundPort& sound) {
  LinesWindowState& w = ws.lines;
  if (!Chosen(item, static_cast<int>(kOverlayColours.size()))) return;
  if (w.TypeChoice == kNoChoice) {
    w.ColourChoice = kNoChoice;
    sound.Beep();
    return;
  }
  w.ColourChoice = item;
  Row(ws, CurrentRow(ws.overlay)).colour =
      std::string(kOverlayColours[static_cast<std::size_t>(item)].name);
}

// The last of the three choices. It captures the end points and then either leaves the window open
// for drawing, for an absolute entry, or closes it so that pivots can be picked, after which
// LinesActivate carries on.
LinesVerdict LinesReferenceChosen(Workspace& ws, int item, SoundPort& sound) {
  LinesWindowState& w = ws.lines;
  if (!Chosen(item, kOverlayReferenceCount)) return LinesVerdict::KeepOpen;
  if (w.TypeChoice == kNoChoice || w.ColourChoice == kNoChoice) {
    w.ReferenceChoice = kNoChoice;
    sound.Beep();
    return LinesVerdict::KeepOpen;
  }
  w.ReferenceChoice = item;
  const int k = CurrentRow(ws.overlay);
  OverlayEntry& e = ws.overlay.Entry(k);
  // Both points are copied now because FindAnchor later reads the same reference points as pick
  // positions. LinesDrawCloseClick converts these copies.
  e.Point1Horz = ws.pivots.H[kRefPoint1];
  e.Point1Vert = ws.pivots.V[kRefPoint1];
  e.Point2Horz = ws.pivots.H[kRefPoint2];
  e.Point2Vert = ws.pivots.V[kRefPoint2];
  const auto ref = static_cast<Ref>(item);
  const bool line = w.TypeChoice == static_cast<int>(OverlayKind::Line);
  LinesRow& row = Row(ws, k);
  // Pivot1Pivot2 passes here for a circle as well, but the circle check below then clears the
  // entry, the row and the pending pick again. Unlike kind and colour, the reference goes into the
  // entry at once.
  if (ref == Ref::Absolute || ref == Ref::Pivot1 || ref == Ref::Pivot1Pivot2 ||
      (ref == Ref::Pivot1Absolute && line)) {
    row.reference = std::string(kReferenceRowTexts[static_cast<std::size_t>(item)]);
    e.Reference = static_cast<float>(item);
    if (ref != Ref::Absolute) w.PickPivotPending = true;
  }
  if (AllChosen(w)) w.DrawCloseEnabled = true;
  const bool twoPoint = ref == Ref::Pivot1Absolute || ref == Ref::Pivot1Pivot2;
  if (twoPoint && !line) {
    // Circles are absolute or follow one pivot.
    sound.Beep();
    LinesClearLineClick(ws);
    return LinesVerdict::KeepOpen;
  }
  if (ref == Ref::Pivot1 || twoPoint) {
    // A two-pivot pick starts with a left press made after the window has closed.
    ws.measure.LeftPressed = false;
    // Pairs with the step forward in LinesActivate, so the window comes back on the row it left.
    StepCurrentEntry(ws, -1);
    return LinesVerdict::CloseWindow;
  }
  return LinesVerdict::KeepOpen;
}

// Finishes the current row and moves to the next. A missing choice is stored as undefined, and the
// points are converted only when all three choices are made.
void LinesDrawCloseClick(Workspace& ws, SoundPort& sound) {
  LinesWindowState& w = ws.lines;
  const int k = CurrentRow(ws.overlay);
  OverlayEntry& e = ws.overlay.Entry(k);
  e.Colour = Chosen(w.ColourChoice, static_cast<int>(kOverlayColours.size()))
                 ? kOverlayColours[static_cast<std::size_t>(w.ColourChoice)].stored
                 : kOverlayUndefined;
  e.Kind = Chosen(w.TypeChoice, kOverlayKindCount) ? static_cast<float>(w.TypeChoice)
                                                   : kOverlayUndefined;
  // Has to run before ClearChoices, because the conversion reads the kind and the reference from
  // the window's choices.
  if (AllChosen(w)) ConvertAndFill(ws);
  int& current = ws.overlay.CurrentEntry;
  // Counts from the row just finished, not from CurrentEntry. After the last row the value is
  // pulled back to it with a beep, so the selection stays there.
  current = k + 1;
  if (current > kOverlayEntryCount) {
    current = kOverlayEntryCount;
    sound.Beep();
  }
  ClearChoices(w);
  w.PickPivotPending = false;
}

void LinesClearLineClick(Workspace& ws) {
  const int k = CurrentRow(ws.overlay);
  OverlayEntry& e = ws.overlay.Entry(k);
  // The anchor numbers are saved across the reset, while the anchor positions go back to 0.
  const float keep1 = e.RefPivot1Index, keep2 = e.RefPivot2Index;
  e = OverlayEntry{};  // points and anchor positions 0; kind, colour and reference undefined
  e.RefPivot1Index = keep1;
  e.RefPivot2Index = keep2;
  Row(ws, k) = LinesRow{};
  ClearChoices(ws.lines);
  ws.lines.PickPivotPending = false;
}

// Gives up the choices only. What is already in the entry and its row stays, including a reference
// stored when it was chosen.
void LinesCloseClick(Workspace& ws) {
  ClearChoices(ws.lines);
  ws.lines.PickPivotPending = false;
}

bool LinesFieldKeyAllowed(const Workspace& ws, int row, int column, char key,
                          std::string_view text) {
  if (!IsRow(row) || column < 1 || column > kLinesColumns) return false;
  // Judged by the row's text, not the entry's Kind, so the column is locked as soon as "circle" is
  // chosen. The test stands before the backspace test, so backspace is refused there too.
  if (column == kCircleEmptyColumn &&
      ws.lines.rows[static_cast<std::size_t>(row - 1)].type ==
          kOverlayKindTexts[static_cast<std::size_t>(OverlayKind::Circle)])
    return false;
  if (key == kBackspace) return true;
  if (key == '-' || key == '.') return text.find(key) == std::string_view::npos;
  return key >= '0' && key <= '9';
}

// Writes to the row given, which need not be the current entry. The number is stored as typed, in
// the frame the entry already uses: for an attached entry it is an offset from the pivot.
void LinesFieldExit(Workspace& ws, int row, int column, std::string_view text) {
  if (!IsRow(row) || column < 1 || column > kLinesColumns) return;
  const auto c = static_cast<std::size_t>(column - 1);
  ws.overlay.Entry(row).*kColumnFields[c] = ParseFloat32(text);
  Row(ws, row).fields[c] = std::string(text);  // the field keeps what was typed
}

void LinesDataClick(Workspace& ws) {
  for (int k = 1; k <= kOverlayEntryCount; ++k) {
    const OverlayEntry& e = ws.overlay.Entry(k);
    LinesRow& row = Row(ws, k);
    for (int c = 1; c <= kLinesColumns; ++c) {
      std::string& text = row.fields[static_cast<std::size_t>(c - 1)];
      // An entry without a kind is unused and shows blank number columns. The test relies on the
      // undefined code being lower than the code of each real kind.
      if (e.Kind > kOverlayUndefined) {
        text = RowText(e.*kColumnFields[static_cast<std::size_t>(c - 1)]);
      } else {
        text.clear();
      }
    }
    if (const std::optional<int> kind = StoredCode(e.Kind);
        kind && Chosen(*kind, kOverlayKindCount))
      row.type = std::string(kOverlayKindTexts[static_cast<std::size_t>(*kind)]);
    // Colours are matched by their stored code, not by their place in the table. As with type and
    // reference, a code that matches nothing leaves the old text in the row.
    if (const std::optional<int> colour = StoredCode(e.Colour))
      for (const OverlayColour& c : kOverlayColours)
        if (static_cast<float>(*colour) == c.stored) row.colour = std::string(c.name);
    if (const std::optional<int> ref = StoredCode(e.Reference);
        ref && Chosen(*ref, kOverlayReferenceCount)) {
      row.reference = std::string(kReferenceRowTexts[static_cast<std::size_t>(*ref)]);
      // An attached entry whose anchor names no pivot draws nothing; its row says so.
      const bool needs2 = *ref == static_cast<int>(Ref::Pivot1Pivot2);
      if (*ref != static_cast<int>(Ref::Absolute) &&
          (!AnchorPivot(ws.pivots, e.RefPivot1Index) ||
           (needs2 && !AnchorPivot(ws.pivots, e.RefPivot2Index))))
        row.reference = std::string(kNoPivotText);
    }
  }
}

// The three texts must be emptied first, because LinesDataClick writes them only for valid codes
// and an unused entry would keep the words of the one it replaced. The number columns need no
// clearing here, as that call sets or clears each of them.
void ShowReplacedEntries(Workspace& ws) {
  for (LinesRow& row : ws.lines.rows) {
    row.type.clear();
    row.colour.clear();
    row.reference.clear();
  }
  LinesDataClick(ws);
}

}  // namespace gearsim
