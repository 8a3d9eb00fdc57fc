// The reference points, pivot data mode and the main window's mouse handler as plain rules over
// the workspace and the control strip: the toggles, the four jog bars, "RP1"/"RP2", the "0"
// buttons, the reference points dialog's buttons, and FormMouseDown, which routes every press to
// the reference points, the lines window's pivot pick and the pivot slots.
// The windows forward their events here and mirror the control strip afterwards.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "controls/control_strip.h"
#include "model/measuring.h"
#include "model/scroll_step.h"
#include "model/workspace.h"

namespace gearsim {

enum class MouseButton { Left, Right, Middle };

// The part of the client area below the control strip: y > 120, or y > 67 and x > 247.
bool InDrawingArea(int x, int y);

// The pivot among first..last (reference points 19 and 20 skipped, the range limited to the
// table) with the smallest |dV| + |dH| from (h, v); the first one wins a tie. When no pivot comes
// nearer than 10000, `previous` is returned.
int NearestPivotAmong(const PivotTable& pivots, int first, int last, double h, double v,
                      int previous);

// The pivot data pick: pivots 1 up to the gear's last pickable one; remembers its result in
// measure, and returns it again when nothing is near enough.
int NearestPivot(const GearModel& gear, const PivotTable& pivots, MeasuringState& measure, double h,
                 double v);

// Row hit box of pivot slot k (1..6) in the pivot data list, in client pixels (exclusive bounds).
struct SlotHitBox {
  int top, bottom, right;
};
SlotHitBox PivotSlotHitBox(const DisplayState& display, int k);

// The four jog bars of the reference points: an arrow click moves 0.001, a track click 0.025.
inline constexpr ScrollStepRule kRefJogStep{1000, 25};

class MeasuringControls {
 public:
  struct Hooks {
    // Shows the lines and circles window modally again (a pivot pick completed).
    std::function<void()> openLinesWindow;
  };

  MeasuringControls(Workspace& ws, ControlStrip& strip, Hooks hooks);

  // "&ReferPoints" and its tool button.
  void ReferPointsClick();
  void TurnRefPointsOn();
  void TurnRefPointsOff();
  // Change handler of SBRef1Vert, SBRef1Horz, SBRef2Vert or SBRef2Horz.
  void SBRefChange(StripControl bar, int position);
  // "RP1"/"RP2" (k = 1, 2): the view centred on the point, which then maps to (320, 240).
  void RefPtClick(int k);
  // The "0" buttons.
  void RefPtZeroClick(int k);

  // The reference points dialog: the texts of "RefPt V1", "RefPt H1", "RefPt V2", "RefPt H2" at
  // activation, its key filter and its three buttons (each then closes the dialog).
  std::array<std::string, 4> RefPntsFieldTexts() const;
  static bool RefPntsKeyAllowed(char key, std::string_view text);
  void RefPntsOkClick(const std::array<std::string, 4>& texts);
  void RefPntsCancelClick();
  void RefPntsZeroClick();

  // "Pi&votData" and its tool button.
  void SetPivotDataClick();
  // The screen data went off: the reference points and pivot data mode go with it.
  void ScreenDataOff();

  // Every mouse press in the main window, x and y in client pixels: the reference points, the
  // lines window's pivot pick, then the pivot slots. The window has already told a running
  // dimension graphic to end at the next frame (TMainForm's press hook); none of these steps
  // reads it, so the press is routed as an ordinary one.
  void FormMouseDown(MouseButton button, int x, int y);

 private:
  void PlacePoint(int k, int x, int y);
  void SetPoint(int k, double h, double v);
  void EnableZero(int k, bool enabled);

  Workspace& ws_;
  ControlStrip& strip_;
  Hooks hooks_;
  std::array<ScrollStepState, 4> jog_{};  // SBRef1Vert, SBRef1Horz, SBRef2Vert, SBRef2Horz
};

}  // namespace gearsim
