// Reference points, pivot data mode and the main window's mouse handler.
#include "controls/measuring_controls.h"

#include <cmath>

#include "model/number_parse.h"
#include "model/presentation.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

using C = StripControl;

// A pick takes the nearest pivot only when its |dV| + |dH| is below this.
constexpr double kPickDistanceLimit = 10000;

// The drawing area's edges: below the whole strip, or below its left part and right of it.
constexpr int kStripBottom = 120;
constexpr int kLeftStripBottom = 67;
constexpr int kLeftStripRight = 247;

// Rows of the pivot data list: the hit box of slot k lies between the text lines.
constexpr int kSlotHitTop = 152;
constexpr int kSlotHitBottom = 161;
constexpr int kSlotRowPitch = 10;
constexpr int kSlotHitRight = 20;

// The jog bars in the order of their step memories, with the coordinate each one moves.
struct JogBar {
  StripControl bar;
  int point;  // 1 or 2
  bool vertical;
};
// clang-format off
constexpr std::array<JogBar, 4> kJogBars{{
    {C::SBRef1Vert, 1, true},
    {C::SBRef1Horz, 1, false},
    {C::SBRef2Vert, 2, true},
    {C::SBRef2Horz, 2, false},
}};
// clang-format on

// What the reference points show and hide besides the bars and the "0" buttons.
constexpr std::array kRefPointPanels{C::Panel5, C::Panel6, C::Panel11};

// "RP1"/"RP2" put the point at this pixel.
constexpr double kPanCentreX = 320;
constexpr double kPanCentreY = 240;

int PivotOf(int k) { return k == 1 ? kRefPoint1 : kRefPoint2; }

StripControl ZeroButton(int k) { return k == 1 ? C::RefPt1Zero : C::RefPt2Zero; }

// The dialog's fields: three decimals in a minimum width of five, cut to ten characters (a
// gigantic value in exponent form, so that a field never shows a different number).
constexpr int kFieldTextLength = 10;
std::string DialogText(float value) {
  return FormatFixedFit(value, 5, 3, kFieldTextLength, FitRule::CutDecimals);
}

}  // namespace

bool InDrawingArea(int x, int y) {
  return y > kStripBottom || (y > kLeftStripBottom && x > kLeftStripRight);
}

int NearestPivotAmong(const PivotTable& pivots, int first, int last, double h, double v,
                      int previous) {
  if (first < 0) first = 0;
  if (last > pivots.count - 1) last = pivots.count - 1;
  if (last > kMaxPivots - 1) last = kMaxPivots - 1;
  double best = kPickDistanceLimit;
  int result = previous;
  for (int i = first; i <= last; ++i) {
    if (i == kRefPoint1 || i == kRefPoint2) continue;
    const auto u = static_cast<std::size_t>(i);
    const double m = std::fabs(v - pivots.V[u]) + std::fabs(h - pivots.H[u]);
    if (m < best) {  // a NaN sum is never below
      best = m;
      result = i;
    }
  }
  return result;
}

int NearestPivot(const GearModel& gear, const PivotTable& pivots, MeasuringState& measure, double h,
                 double v) {
  const int last = gear.Presentation().mainWindow.lastPickablePivot;
  measure.LastNearestPivot = NearestPivotAmong(pivots, 1, last, h, v, measure.LastNearestPivot);
  return measure.LastNearestPivot;
}

SlotHitBox PivotSlotHitBox(const DisplayState& display, int k) {
  const int row = kSlotRowPitch * (k - 1);
  return {RoundToScreen(display.FontScaleY * static_cast<float>(kSlotHitTop + row)),
          RoundToScreen(display.FontScaleY * static_cast<float>(kSlotHitBottom + row)),
          RoundToScreen(display.FontScaleX * kSlotHitRight)};
}

MeasuringControls::MeasuringControls(Workspace& ws, ControlStrip& strip, Hooks hooks)
    : ws_(ws), strip_(strip), hooks_(std::move(hooks)) {
  for (const JogBar& j : kJogBars) {
    const StripControl bar = j.bar;
    strip_.SetBarHandler(bar, [this, bar](int position) { SBRefChange(bar, position); });
  }
}

void MeasuringControls::ReferPointsClick() {
  if (ws_.measure.RefPtsOn) {
    TurnRefPointsOff();
  } else {
    TurnRefPointsOn();
  }
}

void MeasuringControls::TurnRefPointsOn() {
  ShowRefPoints(ws_.measure);
  for (const JogBar& j : kJogBars) strip_.SetVisible(j.bar, true);
  for (int k : {1, 2}) strip_.SetVisible(ZeroButton(k), true);  // keeping their enabled state
  for (StripControl p : kRefPointPanels) strip_.SetVisible(p, true);
  strip_.SetEnabled(C::RefPt1, true);
  strip_.SetEnabled(C::RefPt2, true);
  strip_.SetCommandEnabled(MainCommand::DrawLinesCircles, true);
}

void MeasuringControls::TurnRefPointsOff() {
  ws_.measure.RefPtsOn = false;
  ws_.measure.PivotDataOn = false;
  strip_.SetVisible(C::DataTableBut, false);
  for (const JogBar& j : kJogBars) strip_.SetVisible(j.bar, false);
  for (int k : {1, 2}) strip_.SetVisible(ZeroButton(k), false);
  for (StripControl p : kRefPointPanels) strip_.SetVisible(p, false);
  strip_.SetEnabled(C::RefPt1, false);
  strip_.SetEnabled(C::RefPt2, false);
  strip_.SetCommandEnabled(MainCommand::DrawLinesCircles, false);
}

void MeasuringControls::SBRefChange(StripControl bar, int position) {
  for (std::size_t i = 0; i < kJogBars.size(); ++i) {
    const JogBar& j = kJogBars[i];
    if (j.bar != bar) continue;
    EnableZero(j.point, true);
    const double d = ScrollStep(jog_[i], position, kRefJogStep);
    const auto p = static_cast<std::size_t>(PivotOf(j.point));
    float& c = j.vertical ? ws_.pivots.V[p] : ws_.pivots.H[p];
    c = static_cast<float>(c + d);
    // The bar springs back; that change comes back here with a zero step.
    strip_.SetPosition(bar, 0);
    return;
  }
}

void MeasuringControls::RefPtClick(int k) {
  if (k != 1 && k != 2) return;
  const auto p = static_cast<std::size_t>(PivotOf(k));
  ViewTransform& view = ws_.view.current;
  // Centred where it is drawn: the drawing lies lower by the large font's taller strip.
  const double drawnLower = ScreenView(ws_).ViewYOffset - view.ViewYOffset;
  view.ViewXOffset = static_cast<float>(kPanCentreX - ws_.pivots.H[p] * view.ViewScale);
  view.ViewYOffset =
      static_cast<float>(ws_.pivots.V[p] * view.ViewScale + kPanCentreY - drawnLower);
  // The view has left the home view, as after any pan. The pan bars are not set to a matching
  // position: they are step bars, and their step would move the point off the centre again.
  strip_.SetEnabled(C::NormVHZ, true);
}

void MeasuringControls::RefPtZeroClick(int k) {
  if (k != 1 && k != 2) return;
  SetPoint(k, 0, 0);
  for (const JogBar& j : kJogBars)
    if (j.point == k) strip_.SetPosition(j.bar, 0);
  EnableZero(k, false);
}

std::array<std::string, 4> MeasuringControls::RefPntsFieldTexts() const {
  const PivotTable& t = ws_.pivots;
  return {DialogText(t.V[kRefPoint1]), DialogText(t.H[kRefPoint1]), DialogText(t.V[kRefPoint2]),
          DialogText(t.H[kRefPoint2])};
}

bool MeasuringControls::RefPntsKeyAllowed(char key, std::string_view text) {
  if (key == '\b' || key == '-') return true;
  if (key == '.') return text.find('.') == std::string_view::npos;
  return key >= '0' && key <= '9';
}

void MeasuringControls::RefPntsOkClick(const std::array<std::string, 4>& texts) {
  // Field order: V1, H1, V2, H2.
  const float v1 = ParseFloat32(texts[0]), h1 = ParseFloat32(texts[1]);
  const float v2 = ParseFloat32(texts[2]), h2 = ParseFloat32(texts[3]);
  SetPoint(1, h1, v1);
  SetPoint(2, h2, v2);
  if (v1 != 0 || h1 != 0) EnableZero(1, true);
  if (v2 != 0 || h2 != 0) EnableZero(2, true);
  TurnRefPointsOn();
}

void MeasuringControls::RefPntsCancelClick() { TurnRefPointsOff(); }

void MeasuringControls::RefPntsZeroClick() {
  SetPoint(1, 0, 0);
  SetPoint(2, 0, 0);
  EnableZero(1, false);
  EnableZero(2, false);
  TurnRefPointsOff();
}

void MeasuringControls::SetPivotDataClick() {
  MeasuringState& m = ws_.measure;
  if (m.PivotDataOn) {
    m.PivotDataOn = false;
    strip_.SetVisible(C::DataTableBut, false);
    return;
  }
  const bool refPointsShown = m.RefPtsOn;
  ShowPivotData(m);
  strip_.SetVisible(C::DataTableBut, true);
  if (!refPointsShown) TurnRefPointsOn();
}

void MeasuringControls::ScreenDataOff() { TurnRefPointsOff(); }

void MeasuringControls::FormMouseDown(MouseButton button, int x, int y) {
  MeasuringState& m = ws_.measure;
  const LinesWindowState& lines = ws_.lines;
  const bool left = button == MouseButton::Left;
  const bool right = button == MouseButton::Right;
  const bool drawing = InDrawingArea(x, y);
  const bool typeAndColour = lines.TypeChoice != kNoChoice && lines.ColourChoice != kNoChoice;
  const int reference = lines.ReferenceChoice;
  constexpr int kTwoPivots = static_cast<int>(OverlayReference::Pivot1Pivot2);

  // 1 and 2: the reference points go to the press.
  if (m.RefPtsOn && drawing && left) PlacePoint(1, x, y);
  if (m.RefPtsOn && drawing && right) PlacePoint(2, x, y);
  // Only a window closed for a pick waits for one: after "Draw Close", "Close" or a window
  // closed any other way, presses are ordinary presses.
  const bool picking = m.RefPtsOn && lines.PickPivotPending && typeAndColour;
  // 4, before the window can open again: a two-pivot choice made in the reopened window clears
  // the flag, and the press that reopened it must not count as the first pick of that choice.
  if (left) m.LeftPressed = true;
  // 3: a one-pivot pick of the lines window.
  if (picking && left && reference >= 0 && reference < kTwoPivots && hooks_.openLinesWindow)
    hooks_.openLinesWindow();
  // 5: the second press of a two-pivot pick.
  if (picking && right && reference == kTwoPivots && m.LeftPressed) {
    m.LeftPressed = false;
    if (hooks_.openLinesWindow) hooks_.openLinesWindow();
  }
  // 6: the armed slot takes the pivot nearest the press, which also moves reference point 1.
  if (m.PivotDataOn && m.PivotPickArmed && m.RefPtsOn && left) {
    const ModelPoint p = MapToModel(ScreenView(ws_), x, y);
    SetPoint(1, p.h, p.v);
    if (m.ArmedSlot >= 1 && m.ArmedSlot <= kPivotSlotCount)
      ws_.pivotSlots.Slot(m.ArmedSlot).PivotIndex =
          static_cast<float>(NearestPivot(*ws_.gear, ws_.pivots, m, p.h, p.v));
    m.PivotPickArmed = false;
  }
  // 7: a press on a row number arms that slot (also the press that has just filled one).
  if (m.PivotDataOn && m.RefPtsOn && !m.PivotPickArmed && left) {
    for (int k = 1; k <= kPivotSlotCount; ++k) {
      const SlotHitBox box = PivotSlotHitBox(ws_.display, k);
      if (box.top < y && y < box.bottom && 0 < x && x < box.right) {
        m.ArmedSlot = k;
        ws_.pivotSlots.Slot(k).Used = 1;
        m.PivotPickArmed = true;
      }
    }
  }
}

void MeasuringControls::PlacePoint(int k, int x, int y) {
  const ModelPoint p = MapToModel(ScreenView(ws_), x, y);
  SetPoint(k, p.h, p.v);
  EnableZero(k, true);
}

void MeasuringControls::SetPoint(int k, double h, double v) {
  const auto p = static_cast<std::size_t>(PivotOf(k));
  ws_.pivots.H[p] = static_cast<float>(h);
  ws_.pivots.V[p] = static_cast<float>(v);
}

void MeasuringControls::EnableZero(int k, bool enabled) {
  strip_.SetEnabled(ZeroButton(k), enabled);
}

}  // namespace gearsim
