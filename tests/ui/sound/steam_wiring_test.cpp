// The steam display and the error indicator in the main window: the menu item and tool button,
// the error beep switch, the menu bar's error picture following the blink cycle, and the sound
// lent to the display for the window's life.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "support/qt_test_app.h"
#include "ui/main/main_form.h"
#include "ui/sound/qt_sound_port.h"

namespace gearsim {
namespace {

QApplication& App() { return testing::TestApp(); }

struct Program {
  explicit Program(std::string_view key) : gear(MakeGear(key)), ws(*gear) {
    App();
    StartUp(ws);
    form = std::make_unique<TMainForm>(ws);
    form->Stop();                              // ticks are run by hand
    form->WireCommand(MainCommand::SetSteam);  // as the programs do
  }
  std::unique_ptr<GearModel> gear;
  Workspace ws;
  std::unique_ptr<TMainForm> form;
};

TEST(SteamWiring, ToolButtonAndMenuItemToggleTheSteamDisplay) {
  for (std::string_view key : {"corvane", "halvorn"}) {
    Program p(key);
    QAction* tool = p.form->ToolButton(MainCommand::SetSteam);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->toolTip(), "Turn On Steam Display and Sound");
    EXPECT_TRUE(tool->isEnabled());
    tool->trigger();
    EXPECT_TRUE(p.ws.display.SteamDisplayOn);
    EXPECT_EQ(p.form->Command(MainCommand::SetSteam)->text(), "SetS&teamDisp Off");
    p.form->Timer1Timer();  // draws and counts with the window's sound
    p.form->Command(MainCommand::SetSteam)->trigger();
    EXPECT_FALSE(p.ws.display.SteamDisplayOn);
    EXPECT_EQ(p.form->Command(MainCommand::SetSteam)->text(), "SetS&teamDisp On");
  }
}

TEST(SteamWiring, ErrorPictureBlinksWithTheIndicatorAndTheBeepSwitchStopsIt) {
  Program p("corvane");
  QAction* error = p.form->Command(MainCommand::Error);
  EXPECT_FALSE(error->isVisible());
  std::string shown;
  for (int i = 0; i < 21; ++i) {
    p.ws.run.ErrorFlag = true;  // a persisting error, raised again by every solve
    p.form->Timer1Timer();
    shown += error->isVisible() ? '#' : '.';
  }
  EXPECT_EQ(shown, "#########" + std::string(12, '.'));

  p.form->Command(MainCommand::SetBeepOnError)->trigger();
  EXPECT_FALSE(p.ws.run.ErrorCheckEnabled);
  EXPECT_EQ(p.form->Command(MainCommand::SetBeepOnError)->text(), "Set&ErrorBeep On");
  for (int i = 0; i < 21; ++i) {
    p.form->Timer1Timer();
    EXPECT_FALSE(error->isVisible());
  }
}

TEST(SteamWiring, TheWindowLendsItsSoundToEveryFrame) {
  Program p("halvorn");
  EXPECT_EQ(p.form->Services().sound, &p.form->Sound());
  EXPECT_FLOAT_EQ(p.form->Sound().Gains().right, ChannelGainsOf(kHalfVolume).right);
}

}  // namespace
}  // namespace gearsim
