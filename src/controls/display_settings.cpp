// The display settings: the "SetUp" menu's switches and the cylinder display menu.
#include "controls/display_settings.h"

#include "model/presentation.h"

namespace gearsim {

namespace {

using C = StripControl;

// Controls the screen data switch hides, and those it shows again.
// clang-format off
constexpr std::array kHiddenWithScreenData{
    C::Panel1,     C::Panel2,     C::Panel3,     C::Panel4,       C::Panel5,     C::Panel6,
    C::Panel7,     C::Panel8,     C::Panel9,     C::Panel10,      C::Panel11,    C::Panel12,
    C::Preset1,    C::Preset2,    C::Preset3,    C::Preset4,      C::Preset5,    C::Preset6,
    C::Preset0,    C::NormVHZ,    C::RefPt1,     C::RefPt2,       C::Rev,        C::Center,
    C::Fwd,        C::Deg180,     C::Run,        C::Deg00,        C::Step1,      C::Step10,
    C::Step45,     C::RefPt1Zero, C::RefPt2Zero, C::DataTableBut, C::SBPanVert,  C::SBPanHorz,
    C::SBZoom,     C::SBRevArm,   C::SBDrvAng,   C::SBStepAng,    C::SBRef1Vert, C::SBRef1Horz,
    C::SBRef2Vert, C::SBRef2Horz, C::SBDynVar1,  C::SBDynVar2,    C::SBDynVar3,  C::SBDynVar4,
};
// clang-format on

// clang-format off
constexpr std::array kShownWithScreenData{
    C::Panel1,  C::Panel2,   C::Panel3,   C::Panel4,    C::Panel9,  C::Panel10,   C::Panel12,
    C::Preset1, C::Preset2,  C::Preset3,  C::Preset4,   C::Preset5, C::Preset6,   C::Preset0,
    C::NormVHZ, C::RefPt1,   C::RefPt2,   C::Rev,       C::Center,  C::Fwd,       C::Deg180,
    C::Run,     C::Deg00,    C::Step1,    C::Step10,    C::Step45,  C::SBPanVert, C::SBPanHorz,
    C::SBZoom,  C::SBRevArm, C::SBDrvAng, C::SBStepAng,
};
// clang-format on

// Menu items that work only while the screen data is shown; the lines-and-circles item is
// disabled with them but re-enabled only by the reference points.
// clang-format off
constexpr std::array kCommandsWithScreenData{
    MainCommand::SetDriverAng, MainCommand::CalcCentRevArm, MainCommand::DynamicVari,
    MainCommand::ReferPoints,  MainCommand::PivotData,
};
// clang-format on

}  // namespace

// Keeps references, so the strip and the workspace must outlive this object. Nothing is brought
// into line here: the start-up captions of the strip and the flags of the workspace have to agree
// already.
DisplaySettings::DisplaySettings(ControlStrip& strip, Workspace& ws) : strip_(strip), ws_(ws) {}

// The two directions are not mirror images. Switching off hides the reference-point bars, the
// dynamic-variable bars, their zero buttons, the data table button and some panels too; switching
// on leaves those hidden, as they are at start-up. UnDoDn is in neither list, so its visibility is
// not touched here.
void DisplaySettings::SetScreenDataClick() {
  DisplayState& d = ws_.display;
  if (d.ScreenDataOn) {
    d.ScreenDataOn = false;
    strip_.SetCommandCaption(MainCommand::SetScreenData, captions::kScreenDataOn);
    for (StripControl c : kHiddenWithScreenData) strip_.SetVisible(c, false);
    strip_.SetToolBarVisible(false);
    for (MainCommand c : kCommandsWithScreenData) strip_.SetCommandEnabled(c, false);
    strip_.SetCommandEnabled(MainCommand::DrawLinesCircles, false);
    strip_.SetCommandVisible(MainCommand::SetRefPoints, false);
    // This item runs opposite to the others: it can be used only while the screen data is off, and
    // the other branch disables it again.
    strip_.SetCommandEnabled(MainCommand::SetPanZoom, true);
    ws_.dynamic.DynamicVariablesOn = false;
    ws_.dynamic.UndoLineOn = false;
    // The handlers run last, so they find ScreenDataOn already false, the controls hidden and the
    // dynamic-variable flags cleared. They are not called when the screen data comes back.
    for (const auto& handler : screenDataOff_)
      if (handler) handler();
  } else {
    d.ScreenDataOn = true;
    strip_.SetCommandCaption(MainCommand::SetScreenData, captions::kScreenDataOff);
    for (StripControl c : kShownWithScreenData) strip_.SetVisible(c, true);
    strip_.SetToolBarVisible(true);
    for (MainCommand c : kCommandsWithScreenData) strip_.SetCommandEnabled(c, true);
    strip_.SetCommandVisible(MainCommand::SetRefPoints, true);
    strip_.SetCommandEnabled(MainCommand::SetPanZoom, false);
    // Clears the flag as well as changing the caption, so the next switch-off starts with the pan
    // and zoom bars not shown and the item offering "On".
    strip_.ResetPanZoomAfterScreenData();
  }
}

// The flag is changed through a reference into the workspace, and the caption then names the
// opposite state: once the steam display is on, the item reads "Off".
void DisplaySettings::SetSteamClick() {
  bool& on = ws_.display.SteamDisplayOn;
  on = !on;
  strip_.SetCommandCaption(MainCommand::SetSteam, on ? captions::kSteamOff : captions::kSteamOn);
}

// Unlike the other switches here, this flag belongs to the run state, not the display state. The
// caption again offers the opposite of what now holds.
void DisplaySettings::SetBeepOnErrorClick() {
  bool& on = ws_.run.ErrorCheckEnabled;
  on = !on;
  strip_.SetCommandCaption(MainCommand::SetBeepOnError,
                           on ? captions::kBeepOff : captions::kBeepOn);
}

// Only the widths 1 and 2 come out of this: 1 becomes 2, and anything else becomes 1. At width 2
// the item offers "Set&LineWidth 1".
void DisplaySettings::SetLineWidthClick() {
  int& width = ws_.display.LineWidth;
  width = width == 1 ? 2 : 1;
  strip_.SetCommandCaption(MainCommand::SetLineWidth,
                           width == 2 ? captions::kLineWidth1 : captions::kLineWidth2);
}

// The strip holds the flag this click flips, and the display state holds the scale that follows
// from it. Both calls take the same value, so that the menu caption and the drawn texts agree.
void DisplaySettings::LargeFontClick() {
  const bool large = !strip_.LargeFont();
  strip_.SetLargeFont(large);
  SetFontScale(ws_.display, large);
}

// The step is worked out from the flag and the offset together, with no separate counter. With an
// offset dimension of 3.5, a hidden gear goes to shown at 0, then shown at 3.5, then hidden with
// the offset back at 0.
void DisplaySettings::CycleGearDisplay(bool& shown, float& shownOffset, int offsetId) {
  // Hidden -> over the right gear (offset 0) -> at its own offset -> hidden.
  if (!shown) {
    shown = true;
    shownOffset = 0;
  } else if (shownOffset != 0) {
    shown = false;
    shownOffset = 0;
  } else {
    // The dimension is read at the moment of the click and copied; this method does not follow a
    // later change of it.
    shownOffset = GetDimension(ws_, offsetId);
  }
}

// The right gear is the place the other two are laid over at offset 0, so it has no offset of its
// own to step through, only shown and hidden.
void DisplaySettings::Right1Click() { ws_.display.RightGearShown = !ws_.display.RightGearShown; }

// The flag lives in the display state and the offset in the run state. The id of the offset
// dimension comes from the gear in the workspace at the time of the click, so another gear may use
// another dimension.
void DisplaySettings::Center1Click() {
  CycleGearDisplay(ws_.display.CentGearShown, ws_.run.CentGearShownOffset,
                   ws_.gear->Presentation().mainWindow.centGearOffsetId);
}

void DisplaySettings::Left1Click() {
  CycleGearDisplay(ws_.display.LeftGearShown, ws_.run.LeftGearShownOffset,
                   ws_.gear->Presentation().mainWindow.leftGearOffsetId);
}

}  // namespace gearsim
