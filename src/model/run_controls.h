// The control strip of the main window as plain state and handlers: every button, scroll bar
// and panel with its caption, hint, place, range, enabled and shown state, the state of the
// window's commands, and the handlers of the run controls, the view controls and the display
// settings. The window's widgets mirror this state and forward their events here, so every
// rule of the controls runs (and is tested) without a window.
//
// Setting a bar's position from code runs that bar's change handler at once when the position
// actually changes, as a user's change does; several handlers rely on it (the pan bars set
// themselves back to 0, the reverse-arm buttons finish their work through the bar).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "model/main_commands.h"
#include "model/scroll_step.h"
#include "model/workspace.h"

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

// One band of the logarithmic step bar: positions up to `last` give this step and these
// SmallChange and LargeChange values of the driver-angle bar (hundredths of a degree).
struct StepBand {
  int last;
  float step;
  int smallChange;
  int largeChange;
};

extern const std::array<StepBand, 16> kStepBands;

// The band of a step-bar position (positions outside the bar's range fall in the end bands).
const StepBand& StepBandAt(int position);

// Step 7 and 8 of the tick: turn the driver on by StepAngle in the running direction and wrap
// the angle. The upper limit is 360.1, so that 360 itself is drawn once before the wrap.
void AdvanceDriver(RunState& run);

// Large-font factors of every fixed text position.
inline constexpr float kLargeFontScaleX = 1.27f;
inline constexpr float kLargeFontScaleY = 1.22f;

class RunControls {
 public:
  explicit RunControls(Workspace& ws);

  const StripControlState& State(StripControl c) const { return controls_[Index(c)]; }
  const CommandState& Command(MainCommand c) const {
    return commands_[static_cast<std::size_t>(c)];
  }
  bool ToolBarVisible() const { return toolBarVisible_; }
  bool Running() const { return State(StripControl::Run).caption != captions::kRun; }

  // Position of a bar, limited to its range. Runs the bar's change handler when the position
  // changes; returns whether it changed.
  bool SetPosition(StripControl bar, int position);
  // Range of a bar; the position is brought into it (running the handler when that moves it).
  void SetRange(StripControl bar, int min, int max);
  void SetSmallChange(StripControl bar, int value) { Mut(bar).smallChange = value; }
  void SetLargeChange(StripControl bar, int value) { Mut(bar).largeChange = value; }
  void SetEnabled(StripControl c, bool enabled) { Mut(c).enabled = enabled; }
  void SetVisible(StripControl c, bool visible) { Mut(c).visible = visible; }
  void SetCaption(StripControl c, std::string_view caption) { Mut(c).caption = caption; }
  void SetCommandEnabled(MainCommand c, bool enabled) { MutCommand(c).enabled = enabled; }
  void SetCommandVisible(MainCommand c, bool visible) { MutCommand(c).visible = visible; }
  void SetCommandCaption(MainCommand c, std::string_view caption) {
    MutCommand(c).caption = caption;
  }

  // Change handler of a bar this class does not own (reference jog, dynamic variables).
  void SetBarHandler(StripControl bar, std::function<void(int position)> handler);
  // Switches off the features of other parts when the screen data goes off (reference points,
  // pivot data); the dynamic variables and the undo line are switched off here.
  void SetScreenDataOffHandler(std::function<void()> handler) {
    screenDataOff_ = std::move(handler);
  }

  // Start-up, after the workspace's StartUp: the reverse-arm bar's range from RevArmToCentMax.
  void FormCreate();
  // The gear runs at start, so the driver-angle bar is disabled.
  void FormActivate();
  // The reverse-arm bar's range, -round(1000 RevArmToCentMax) .. +round(1000 RevArmToCentMax).
  void SetRevArmRange();

  // Run controls.
  void RunClick();
  void CenterClick();
  // Recomputes mid gear from the dimensions, then puts the reverse arm there as "Cen" does.
  void FindRevArmCentClick();
  void FwdClick();
  void RevClick();
  void Deg00Click();
  void Deg180Click();
  void Step1Click();
  void Step10Click();
  void Step45Click();
  void SBRevArmChange(int position);
  void SBDrvAngChange(int position);
  void SBStepAngChange(int position);

  // View controls.
  void SBPanVertChange(int position);
  void SBPanHorzChange(int position);
  void SBZoomChange(int position);
  void NormVHZClick();
  void Preset0Click();
  void PresetClick(int k);  // 1..6
  void SetPanZoomClick();

  // Display settings.
  void SetScreenDataClick();
  void SetSteamClick();
  void SetBeepOnErrorClick();
  void SetLineWidthClick();
  void LargeFontClick();
  void Left1Click();
  void Center1Click();
  void Right1Click();

  // Empties the six cut-off readings (every change of the reverse arm does).
  void ClearCutOffs();

  // The gear's forward and reverse normal reverse-arm positions.
  float ForwardNormal() const;
  float ReverseNormal() const;

 private:
  StripControlState& Mut(StripControl c) { return controls_[Index(c)]; }
  CommandState& MutCommand(MainCommand c) { return commands_[static_cast<std::size_t>(c)]; }
  void OnBarChange(StripControl bar, int position);
  void StepButton(StripControl button, float step, int barPosition);
  void StopAt(float angle, int position, StripControl disable, StripControl enable);
  // The step of a pan or zoom bar and its reset to 0; returns the step.
  double PanStep(std::size_t slot, int position);
  void CycleGearDisplay(bool& shown, float& shownOffset, int offsetId);
  float RevArmToCentNorm() const;
  float RevArmToCentMax() const;

  Workspace& ws_;
  std::array<StripControlState, kStripControlCount> controls_{};
  std::array<CommandState, kMainCommandCount> commands_{};
  std::array<std::function<void(int)>, kStripControlCount> barHandlers_{};
  std::function<void()> screenDataOff_;
  std::array<ScrollStepState, 3> panSteps_{};  // SBPanVert, SBPanHorz, SBZoom
  bool toolBarVisible_ = true;
};

}  // namespace gearsim
