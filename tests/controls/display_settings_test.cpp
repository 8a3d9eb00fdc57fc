// The display settings: the screen data switch, the toggles and the cylinder display cycle.
#include "controls/display_settings.h"

#include <gtest/gtest.h>

#include "controls/strip_program.h"
#include "model/presentation.h"

namespace gearsim {
namespace {

using testing::Program;
using C = StripControl;

// Clicks the display settings' handlers and checks that three things agree after each click: the
// workspace state, the strip controls' visibility, and the captions and enabled flags of the menu
// commands. Each test builds its own Program, so nothing carries over between tests. Inside a test
// the clicks build on each other: a check holds only for the state the earlier clicks left, so
// inserting or moving a click shifts the expectations below it.
TEST(DisplaySettings, ScreenDataSwitchHidesTheStripAndKeepsFeaturesOff) {
  Program p("corvane");
  int featuresOff = 0;
  p.controls.display.AddScreenDataOffHandler([&] { ++featuresOff; });
  // Both features are set on directly in the workspace, so that the FALSE checks after the click
  // show a real change.
  p.ws.dynamic.DynamicVariablesOn = true;
  p.ws.dynamic.UndoLineOn = true;

  p.controls.display.SetScreenDataClick();
  EXPECT_FALSE(p.ws.display.ScreenDataOn);
  EXPECT_FALSE(p.ws.dynamic.DynamicVariablesOn);
  EXPECT_FALSE(p.ws.dynamic.UndoLineOn);
  EXPECT_EQ(featuresOff, 1);
  EXPECT_FALSE(p.controls.strip.ToolBarVisible());
  // Walks the whole control table, so a control added to it must also vanish with the screen data,
  // or be excepted here.
  for (const StripControlInfo& info : kStripControls) {
    if (info.id == C::UnDoDn) continue;  // the undo button keeps its own state
    EXPECT_FALSE(p.Visible(info.id)) << info.name;
  }
  // The const reference keeps the temporary lambda alive to the end of the test, so it can still
  // be called after the second click.
  const auto& cmd = [&](MainCommand c) { return p.controls.strip.Command(c); };
  EXPECT_EQ(cmd(MainCommand::SetScreenData).caption, "SetScree&nData On");
  for (MainCommand c :
       {MainCommand::SetDriverAng, MainCommand::CalcCentRevArm, MainCommand::DynamicVari,
        MainCommand::ReferPoints, MainCommand::PivotData, MainCommand::DrawLinesCircles})
    EXPECT_FALSE(cmd(c).enabled);
  EXPECT_FALSE(cmd(MainCommand::SetRefPoints).visible);
  EXPECT_TRUE(cmd(MainCommand::SetPanZoom).enabled);
  // Turned on while the screen data is off, so that the second screen data click has a pan and
  // zoom state to reset.
  p.controls.view.SetPanZoomClick();
  EXPECT_TRUE(p.Visible(C::SBZoom)) << "the pan and zoom bars can be shown alone";

  p.controls.display.SetScreenDataClick();
  EXPECT_TRUE(p.ws.display.ScreenDataOn);
  EXPECT_TRUE(p.controls.strip.ToolBarVisible());
  for (C c :
       {C::Panel1,  C::Panel2,    C::Panel3,    C::Panel4,  C::Panel9,   C::Panel10,  C::Panel12,
        C::Preset1, C::Preset6,   C::Preset0,   C::NormVHZ, C::RefPt1,   C::RefPt2,   C::Rev,
        C::Center,  C::Fwd,       C::Deg180,    C::Run,     C::Deg00,    C::Step1,    C::Step10,
        C::Step45,  C::SBPanVert, C::SBPanHorz, C::SBZoom,  C::SBRevArm, C::SBDrvAng, C::SBStepAng})
    EXPECT_TRUE(p.Visible(c)) << kStripControls[Index(c)].name;
  // The features switched off stay off, and so do their controls.
  for (C c : {C::RefPt1Zero, C::RefPt2Zero, C::DataTableBut, C::SBRef1Vert, C::SBRef2Horz,
              C::SBDynVar1, C::SBDynVar4, C::Panel5, C::Panel6, C::Panel7, C::Panel8, C::Panel11})
    EXPECT_FALSE(p.Visible(c)) << kStripControls[Index(c)].name;
  // Still 1 after two clicks: the handlers run when the data goes off, not when it comes back.
  EXPECT_EQ(featuresOff, 1);
  EXPECT_FALSE(p.ws.dynamic.DynamicVariablesOn);
  EXPECT_TRUE(cmd(MainCommand::SetDriverAng).enabled);
  EXPECT_TRUE(cmd(MainCommand::PivotData).enabled);
  EXPECT_FALSE(cmd(MainCommand::DrawLinesCircles).enabled) << "re-enabled by the reference points";
  EXPECT_TRUE(cmd(MainCommand::SetRefPoints).visible);
  // The bars are visible again as part of the strip, yet their separate command is disabled and
  // its caption is back to "On".
  EXPECT_FALSE(cmd(MainCommand::SetPanZoom).enabled);
  EXPECT_EQ(cmd(MainCommand::SetPanZoom).caption, "Set&PanZoom On");
}

TEST(DisplaySettings, TogglesShowTheNextAction) {
  Program p("halvorn");
  const auto caption = [&](MainCommand c) { return p.controls.strip.Command(c).caption; };

  p.controls.display.SetLineWidthClick();
  EXPECT_EQ(p.ws.display.LineWidth, 2);
  EXPECT_EQ(caption(MainCommand::SetLineWidth), "Set&LineWidth 1");
  p.controls.display.SetLineWidthClick();
  EXPECT_EQ(p.ws.display.LineWidth, 1);
  EXPECT_EQ(caption(MainCommand::SetLineWidth), "Set&LineWidth 2");

  p.controls.display.LargeFontClick();
  // The f suffix matters: 1.27 has no exact binary form, so the stored float would not equal the
  // double 1.27.
  EXPECT_EQ(p.ws.display.FontScaleX, 1.27f);
  EXPECT_EQ(p.ws.display.FontScaleY, 1.22f);
  EXPECT_EQ(caption(MainCommand::LargeFont), "SetSmall&Font");
  p.controls.display.LargeFontClick();
  EXPECT_EQ(p.ws.display.FontScaleX, 1);
  EXPECT_EQ(p.ws.display.FontScaleY, 1);
  EXPECT_EQ(caption(MainCommand::LargeFont), "SetLarge&Font");

  // The check is on after start-up, so the first click turns it off and the caption then offers
  // "On".
  p.controls.display.SetBeepOnErrorClick();
  EXPECT_FALSE(p.ws.run.ErrorCheckEnabled);
  EXPECT_EQ(caption(MainCommand::SetBeepOnError), "Set&ErrorBeep On");
  p.controls.display.SetBeepOnErrorClick();
  EXPECT_TRUE(p.ws.run.ErrorCheckEnabled);
  EXPECT_EQ(caption(MainCommand::SetBeepOnError), "Set&ErrorBeep Off");

  p.controls.display.SetSteamClick();
  EXPECT_TRUE(p.ws.display.SteamDisplayOn);
  EXPECT_EQ(caption(MainCommand::SetSteam), "SetS&teamDisp Off");
  p.controls.display.SetSteamClick();
  EXPECT_EQ(caption(MainCommand::SetSteam), "SetS&teamDisp On");
}

TEST(DisplaySettings, GearDisplayCycle) {
  Program p("corvane");
  const int centId = p.gear->Presentation().mainWindow.centGearOffsetId;
  const float own = p.Dim(centId);
  // With an own offset of 0, the steps "shown at 0" and "shown at own" would look the same and the
  // cycle below would prove nothing.
  ASSERT_NE(own, 0);
  // The cycle starts from "shown at its own offset", which is why the first click hides the gear.
  ASSERT_EQ(p.ws.run.CentGearShownOffset, own);
  struct Step {
    bool shown;
    float offset;
  };
  // Three states repeat: hidden, shown at 0, shown at own offset. Steps four and five check that
  // the cycle wraps round.
  const Step cycle[] = {{false, 0}, {true, 0}, {true, own}, {false, 0}, {true, 0}};
  for (const Step& s : cycle) {
    p.controls.display.Center1Click();
    EXPECT_EQ(p.ws.display.CentGearShown, s.shown);
    EXPECT_EQ(p.ws.run.CentGearShownOffset, s.offset);
  }
  // One click leaves the left gear hidden, the state the zero-offset part below starts from.
  p.controls.display.Left1Click();
  EXPECT_FALSE(p.ws.display.LeftGearShown);
  p.controls.display.Right1Click();
  EXPECT_FALSE(p.ws.display.RightGearShown);
  p.controls.display.Right1Click();
  EXPECT_TRUE(p.ws.display.RightGearShown);

  // A gear whose offset dimension is 0 can never be hidden.
  const int leftId = p.gear->Presentation().mainWindow.leftGearOffsetId;
  // Changed while the gear is hidden, so the next click brings it back at 0, which is now its own
  // offset too.
  SetDimension(p.ws, leftId, 0);
  p.controls.display.Left1Click();  // hidden -> shown at 0
  // Three clicks are a full turn of the normal cycle, so a hidden step at any place in it would be
  // caught.
  for (int i = 0; i < 3; ++i) {
    p.controls.display.Left1Click();
    EXPECT_TRUE(p.ws.display.LeftGearShown);
    EXPECT_EQ(p.ws.run.LeftGearShownOffset, 0);
  }
}

}  // namespace
}  // namespace gearsim
