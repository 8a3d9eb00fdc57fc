// The control strip of the main window as plain state: every button, scroll bar and panel with
// its caption, hint, place, range, enabled and shown state, the state of the window's commands,
// and the switches whose captions the strip shows (running, pan and zoom bars, large font). The
// run controls, view controls and display settings work on one ControlStrip; the window's
// widgets mirror it and forward their events to those handlers, so every rule of the controls
// runs (and is tested) without a window.
//
// Setting a bar's position from code runs that bar's change handler at once when the position
// actually changes, as a user's change does; several handlers rely on it (the pan bars set
// themselves back to 0, the reverse-arm buttons finish their work through the bar).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "controls/main_commands.h"
#include "model/revision.h"

namespace gearsim {

enum class StripControl {
  Preset1,
  Preset2,
  Preset3,
  Preset4,
  Preset5,
  Preset6,
  Preset0,
  NormVHZ,
  RefPt1,
  RefPt2,
  SBPanVert,
  SBPanHorz,
  SBZoom,
  Rev,
  Center,
  Fwd,
  Deg180,
  Run,
  Deg00,
  Step1,
  Step10,
  Step45,
  SBRevArm,
  SBDrvAng,
  SBStepAng,
  SBRef1Vert,
  SBRef1Horz,
  SBRef2Vert,
  SBRef2Horz,
  RefPt1Zero,
  RefPt2Zero,
  SBDynVar1,
  SBDynVar2,
  SBDynVar3,
  SBDynVar4,
  UnDoDn,
  DataTableBut,
  Panel1,
  Panel2,
  Panel3,
  Panel4,
  Panel5,
  Panel6,
  Panel7,
  Panel8,
  Panel9,
  Panel10,
  Panel11,
  Panel12,
  kCount
};

inline constexpr std::size_t kStripControlCount = static_cast<std::size_t>(StripControl::kCount);

enum class StripKind { Button, Bar, Panel };

struct StripControlInfo {
  StripControl id;
  StripKind kind;
  std::string_view name;
  int x, y, width, height;  // client pixels
  std::string_view caption;
  std::string_view hint;
  bool visible;
  bool enabled;
  // Bars only.
  int min = 0, max = 0, smallChange = 0, largeChange = 0, position = 0;
};

// In StripControl order.
extern const std::array<StripControlInfo, kStripControlCount> kStripControls;

constexpr std::size_t Index(StripControl c) { return static_cast<std::size_t>(c); }

struct StripControlState {
  bool visible = true;
  bool enabled = true;
  std::string_view caption;
  int min = 0, max = 0, smallChange = 0, largeChange = 0, position = 0;
};

struct CommandState {
  std::string_view caption;
  bool enabled = true;
  bool visible = true;
};

// The captions the run controls and display settings switch between.
namespace captions {
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kStop = "Stop";
inline constexpr std::string_view kPanZoomOn = "SetP&anZoom On";
inline constexpr std::string_view kPanZoomOff = "SetP&anZoom Off";
// Switching the screen data back on gives the pan-and-zoom item this caption.
inline constexpr std::string_view kPanZoomOnAfterScreenData = "Set&PanZoom On";
inline constexpr std::string_view kScreenDataOff = "SetScree&nData Off";
inline constexpr std::string_view kScreenDataOn = "SetScree&nData On";
inline constexpr std::string_view kSteamOn = "SetS&teamDisp On";
inline constexpr std::string_view kSteamOff = "SetS&teamDisp Off";
inline constexpr std::string_view kBeepOff = "Set&ErrorBeep Off";
inline constexpr std::string_view kBeepOn = "Set&ErrorBeep On";
inline constexpr std::string_view kLineWidth2 = "Set&LineWidth 2";
inline constexpr std::string_view kLineWidth1 = "Set&LineWidth 1";
inline constexpr std::string_view kLargeFont = "SetLarge&Font";
inline constexpr std::string_view kSmallFont = "SetSmall&Font";
}  // namespace captions

class ControlStrip {
 public:
  ControlStrip();
  ControlStrip(const ControlStrip&) = delete;
  ControlStrip& operator=(const ControlStrip&) = delete;

  const StripControlState& State(StripControl c) const { return controls_[Index(c)]; }
  const CommandState& Command(MainCommand c) const {
    return commands_[static_cast<std::size_t>(c)];
  }
  bool ToolBarVisible() const { return toolBarVisible_; }
  void SetToolBarVisible(bool visible) { Change(toolBarVisible_, visible); }
  // Moves on with every setting that changes what the strip shows; the main window mirrors the
  // strip once a frame when it has moved.
  const Revision& Changes() const { return revision_; }

  // The driver turns by the step angle each tick. The Run button reads "Stop" while running and
  // "Run" while stopped.
  bool Running() const { return running_; }
  void SetRunning(bool running);
  // The pan and zoom bars are switched on by their menu item (which matters while the screen data
  // is off). The item offers the other state; after the screen data is switched back on it
  // offers "On" with its other accelerator until it is next used.
  bool PanZoomShown() const { return panZoomShown_; }
  void SetPanZoomShown(bool shown);
  void ResetPanZoomAfterScreenData();
  // The texts are drawn with the large-font factors; the item offers the other size.
  bool LargeFont() const { return largeFont_; }
  void SetLargeFont(bool large);

  // Position of a bar, limited to its range. Runs the bar's change handler when the position
  // changes; returns whether it changed.
  bool SetPosition(StripControl bar, int position);
  // Range of a bar; the position is brought into it (running the handler when that moves it).
  void SetRange(StripControl bar, int min, int max);
  void SetSmallChange(StripControl bar, int value) { Change(Mut(bar).smallChange, value); }
  void SetLargeChange(StripControl bar, int value) { Change(Mut(bar).largeChange, value); }
  void SetEnabled(StripControl c, bool enabled) { Change(Mut(c).enabled, enabled); }
  void SetVisible(StripControl c, bool visible) { Change(Mut(c).visible, visible); }
  void SetCommandEnabled(MainCommand c, bool enabled) { Change(MutCommand(c).enabled, enabled); }
  void SetCommandVisible(MainCommand c, bool visible) { Change(MutCommand(c).visible, visible); }
  void SetCommandCaption(MainCommand c, std::string_view caption) {
    Change(MutCommand(c).caption, caption);
  }

  // The change handler of a bar: the run and view controls install theirs for the bars they own,
  // other parts for theirs (reference jog, dynamic variables).
  void SetBarHandler(StripControl bar, std::function<void(int position)> handler);

 private:
  StripControlState& Mut(StripControl c) { return controls_[Index(c)]; }
  CommandState& MutCommand(MainCommand c) { return commands_[static_cast<std::size_t>(c)]; }
  // Every setting goes through here, so a setting that changes nothing leaves the revision.
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    revision_.Bump();
  }

  std::array<StripControlState, kStripControlCount> controls_{};
  std::array<CommandState, kMainCommandCount> commands_{};
  std::array<std::function<void(int)>, kStripControlCount> barHandlers_{};
  bool toolBarVisible_ = true;
  bool running_ = false;
  bool panZoomShown_ = false;
  bool largeFont_ = false;
  Revision revision_;
};

}  // namespace gearsim
