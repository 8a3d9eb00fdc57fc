// The control strip's table and state.
#include "controls/control_strip.h"

#include "model/display_state.h"

namespace gearsim {

namespace {

using C = StripControl;
using K = StripKind;

// A button row gives no range, so min, max, both changes and position keep the 0 defaults of
// StripControlInfo. The two trailing flags are positional: a row that starts disabled has to write
// out visible first, as NormVHZ does with true, false.
constexpr StripControlInfo Button(C id, std::string_view name, int x, int y, int w, int h,
                                  std::string_view caption, std::string_view hint,
                                  bool visible = true, bool enabled = true) {
  return {id, K::Button, name, x, y, w, h, caption, hint, visible, enabled};
}

// Bars share one width, carry no caption and start enabled, so a row gives only the height and the
// range. The start position must already lie within min to max, because the constructor copies it
// without limiting it: SBStepAng starts at 12000 within 0 to 14613. SBRevArm starts with the range
// 0 to 0 and cannot leave 0 until SetRange widens it.
constexpr StripControlInfo Bar(C id, std::string_view name, int x, int y, int h,
                               std::string_view hint, bool visible, int min, int max,
                               int smallChange, int largeChange, int position = 0) {
  return {id,   K::Bar,  name, x,   y,   121,         h,           "",
          hint, visible, true, min, max, smallChange, largeChange, position};
}

// Panels are plain rectangles: no caption, no hint, and a range left at 0. Only their place and
// whether they start visible differ from row to row.
constexpr StripControlInfo Panel(C id, std::string_view name, int x, int y, int w, int h,
                                 bool visible) {
  return {id, K::Panel, name, x, y, w, h, "", "", visible, true};
}

}  // namespace

// clang-format off
constexpr std::array<StripControlInfo, kStripControlCount> kStripControls{{
    Button(C::Preset1, "Preset1", 5, 25, 14, 14, "1", "Pan & Zoom to Preset 1"),
    Button(C::Preset2, "Preset2", 19, 25, 14, 14, "2", "Pan & Zoom to Preset 2"),
    Button(C::Preset3, "Preset3", 33, 25, 14, 14, "3", "Pan & Zoom to Preset 3"),
    Button(C::Preset4, "Preset4", 47, 25, 14, 14, "4", "Pan & Zoom to Preset 4"),
    Button(C::Preset5, "Preset5", 61, 25, 14, 14, "5", "Pan & Zoom to Preset 5"),
    Button(C::Preset6, "Preset6", 5, 39, 14, 14, "6", "Pan & Zoom to Preset 6"),
    Button(C::Preset0, "Preset0", 19, 39, 14, 14, "P", "Select First to Change Presets"),
    Button(C::NormVHZ, "NormVHZ", 33, 39, 42, 14, "Norm", "Return Pan & Zoom to Normal", true,
           false),
    Button(C::RefPt1, "RefPt1", 5, 53, 35, 14, "RP1", "Pan to Ref Point 1", true, false),
    Button(C::RefPt2, "RefPt2", 40, 53, 35, 14, "RP2", "Pan to Ref Point 2", true, false),
    Bar(C::SBPanVert, "SBPanVert", 76, 26, 12, "Pan Vertical", true, -500, 500, 1, 10),
    Bar(C::SBPanHorz, "SBPanHorz", 76, 40, 12, "Pan Horizontal", true, -500, 500, 1, 10),
    Bar(C::SBZoom, "SBZoom", 76, 54, 12, "Zoom In / Out", true, -200, 200, 1, 10),
    Button(C::Rev, "Rev", 252, 25, 28, 14, "Rev", "Set Reverse Arm to Normal Reverse"),
    Button(C::Center, "Center", 280, 25, 27, 14, "Cen", "Set Reverse Arm to Mid Gear", true, false),
    Button(C::Fwd, "Fwd", 307, 25, 28, 14, "Fwd", "Set Reverse Arm to Normal Forward"),
    Button(C::Deg180, "Deg180", 252, 39, 25, 14, "180", "Set Driver Angle to 180 Deg"),
    Button(C::Run, "Run", 277, 39, 36, 14, "Stop", "Start / Stop Driver Rotation"),
    Button(C::Deg00, "Deg00", 313, 39, 22, 14, "0.0", "Set Driver to 0 Deg"),
    Button(C::Step1, "Step1", 252, 53, 25, 14, "1.0", "Set Driver Step Angle to 1 Deg"),
    Button(C::Step10, "Step10", 277, 53, 29, 14, "10.0", "Set Driver Step Angle to 10 Deg", true,
           false),
    Button(C::Step45, "Step45", 306, 53, 29, 14, "45.0", "Set Driver Step Angle to 45 Deg"),
    Bar(C::SBRevArm, "SBRevArm", 336, 26, 12, "Set Reverse Arm Between Max & Min", true, 0, 0, 1,
        20),
    Bar(C::SBDrvAng, "SBDrvAng", 336, 40, 12, "Set Driver Angle From 0 to 360 Deg", true, -4000,
        40000, 1000, 4500),
    Bar(C::SBStepAng, "SBStepAng", 336, 54, 12, "Set Driver Step Angle to Predefined Values", true,
        0, 14613, 920, 2760, 12000),
    Bar(C::SBRef1Vert, "SBRef1Vert", 20, 72, 10, "Change Ref Point 1 Vert", false, -5000, 5000, 1,
        25),
    Bar(C::SBRef1Horz, "SBRef1Horz", 20, 84, 10, "Change Ref Point 1 Horz", false, -10000, 10000, 1,
        25),
    Bar(C::SBRef2Vert, "SBRef2Vert", 20, 96, 10, "Change Ref Point 2 Vert", false, -5000, 5000, 1,
        25),
    Bar(C::SBRef2Horz, "SBRef2Horz", 20, 108, 10, "Change Ref Point 2 Horz", false, -10000, 10000,
        1, 25),
    Button(C::RefPt1Zero, "RefPt1Zero", 5, 72, 14, 23, "0", "Zero Reference Point 1", false, false),
    Button(C::RefPt2Zero, "RefPt2Zero", 5, 95, 14, 23, "0", "Zero Reference Point 2", false, false),
    Bar(C::SBDynVar1, "SBDynVar1", 253, 72, 10, "Change Last Variable Clicked", false, -200, 200, 1,
        10),
    Bar(C::SBDynVar2, "SBDynVar2", 253, 84, 10, "Change Next to Last Variable Clicked", false, -200,
        200, 1, 10),
    Bar(C::SBDynVar3, "SBDynVar3", 253, 96, 10, "Change 2nd to Last Variable Clicked", false, -200,
        200, 1, 10),
    Bar(C::SBDynVar4, "SBDynVar4", 253, 108, 10, "Change 3rd to Last Variable Clicked", false, -200,
        200, 1, 10),
    Button(C::UnDoDn, "UnDoDn", 280, 127, 40, 16, "UnDo", "", false, false),
    Button(C::DataTableBut, "DataTableBut", 2, 214, 60, 15, "DataTable", "", false),
    Panel(C::Panel1, "Panel1", 0, 67, 539, 4, true),
    Panel(C::Panel2, "Panel2", 247, 26, 4, 41, true),
    Panel(C::Panel3, "Panel3", 539, 26, 4, 121, true),
    Panel(C::Panel4, "Panel4", 539, 146, 174, 4, true),
    Panel(C::Panel5, "Panel5", 0, 120, 251, 4, false),
    Panel(C::Panel6, "Panel6", 247, 72, 4, 49, false),
    Panel(C::Panel7, "Panel7", 247, 72, 4, 49, false),
    Panel(C::Panel8, "Panel8", 247, 120, 292, 4, false),
    Panel(C::Panel9, "Panel9", 539, 70, 0, 0, false),
    Panel(C::Panel10, "Panel10", 0, 26, 4, 41, true),
    Panel(C::Panel11, "Panel11", 0, 72, 4, 49, false),
    Panel(C::Panel12, "Panel12", 711, 26, 4, 123, true),
}};
// clang-format on

// The drawing is moved down by the strip's growth with the large font, measured from this edge.
static_assert(kStripControls[Index(C::Panel5)].y + kStripControls[Index(C::Panel5)].height ==
              kControlStripBottom);

// Fills the state straight from the tables instead of through Change, so building the strip does
// not move the revision, and no bar handler can run because none is installed yet. Each row is
// stored under its own id, so this loop would work with the table in another order; code that
// reads kStripControls by Index would not.
ControlStrip::ControlStrip() {
  for (const StripControlInfo& info : kStripControls) {
    StripControlState& s = controls_[Index(info.id)];
    s.visible = info.visible;
    s.enabled = info.enabled;
    // The state keeps a view, not a copy, of the text. The table's literals live as long as the
    // program, and a caption passed to SetCommandCaption later has to outlive the strip in the
    // same way.
    s.caption = info.caption;
    s.min = info.min;
    s.max = info.max;
    s.smallChange = info.smallChange;
    s.largeChange = info.largeChange;
    s.position = info.position;
  }
  for (const CommandInfo& info : kCommands) {
    CommandState& s = commands_[static_cast<std::size_t>(info.id)];
    s.caption = info.caption;
    s.enabled = info.enabledAtStart;
    s.visible = info.visibleAtStart;
  }
  // The table's captions are the start-up state: the gear runs, the pan and zoom item offers
  // "On", the font item offers the large font.
  running_ = State(C::Run).caption == captions::kStop;
  // A menu item names what the next click will do, so the "Off" caption means that the bars are
  // shown now. Any other caption, including the one used after the screen data returns, counts as
  // not shown.
  panZoomShown_ = Command(MainCommand::SetPanZoom).caption == captions::kPanZoomOff;
  largeFont_ = Command(MainCommand::LargeFont).caption == captions::kSmallFont;
}

// The flag is written directly and the revision moves through the caption. That is enough because
// flag and caption change together: setting the state the strip already has leaves both, and the
// revision, as they were.
void ControlStrip::SetRunning(bool running) {
  running_ = running;
  Change(Mut(C::Run).caption, running ? captions::kStop : captions::kRun);
}

// After ResetPanZoomAfterScreenData a call with false still changes the caption, from "Set&PanZoom
// On" to "SetP&anZoom On", and so moves the revision although the flag stays false.
void ControlStrip::SetPanZoomShown(bool shown) {
  panZoomShown_ = shown;
  SetCommandCaption(MainCommand::SetPanZoom, shown ? captions::kPanZoomOff : captions::kPanZoomOn);
}

// Differs from SetPanZoomShown(false) only in the caption, where the accelerator is P instead of
// a.
void ControlStrip::ResetPanZoomAfterScreenData() {
  panZoomShown_ = false;
  SetCommandCaption(MainCommand::SetPanZoom, captions::kPanZoomOnAfterScreenData);
}

// Changes only the flag and the menu caption. The factors the texts are drawn with belong to the
// display state, which DisplaySettings::LargeFontClick updates in the same click.
void ControlStrip::SetLargeFont(bool large) {
  largeFont_ = large;
  SetCommandCaption(MainCommand::LargeFont, large ? captions::kSmallFont : captions::kLargeFont);
}

// The wanted position is limited before it is compared, so pushing a bar past its end counts as no
// change: with SBZoom at 200, asking for 250 gives 200 again, returns false and runs no handler.
bool ControlStrip::SetPosition(StripControl bar, int position) {
  StripControlState& s = Mut(bar);
  if (position < s.min) position = s.min;
  if (position > s.max) position = s.max;
  if (position == s.position) return false;
  // The new position is stored before the handler runs, so a handler that reads the strip sees it.
  // A handler may also set its own bar again: putting a bar back to 0 runs the handler a second
  // time with 0, and a further request for 0 ends at the comparison above.
  Change(s.position, position);
  // Bars without a handler hold an empty std::function, and calling that would throw, hence the
  // test. The handler receives the limited position, not the one asked for.
  if (const auto& handler = barHandlers_[Index(bar)]) handler(position);
  return true;
}

// A maximum below the minimum is raised to it, so min <= max holds for the limiting in
// SetPosition: a range of 10 to 3 becomes 10 to 10, and the bar moves to 10.
void ControlStrip::SetRange(StripControl bar, int min, int max) {
  StripControlState& s = Mut(bar);
  Change(s.min, min);
  Change(s.max, max < min ? min : max);
  // Both limits must be in place before this call. A position still inside the new range is left
  // alone and runs nothing; a position of 300 in a range cut to 0 to 200 becomes 200 and runs the
  // handler.
  SetPosition(bar, s.position);
}

// A bar has one handler, so a new one replaces the old and an empty function removes it.
// Installing does not call it for the present position, and the revision stays, since nothing
// shown has changed.
void ControlStrip::SetBarHandler(StripControl bar, std::function<void(int)> handler) {
  barHandlers_[Index(bar)] = std::move(handler);
}

}  // namespace gearsim
