// The dimension editing wired into a real main window and diagram window: the dialogs opened
// from their commands, the reverse-arm bar following Max and "Close", the main window's bars,
// "UnDo" and switch, and the same controls in a diagram window.
#include "ui/dialogs/editing_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "support/gear_at_start.h"
#include "support/qt_test_app.h"
#include "ui/diagrams/diagram_commands.h"
#include "ui/diagrams/diagram_window.h"
#include "ui/dialogs/dimension_dialog.h"
#include "ui/dialogs/dynamic_controls.h"
#include "ui/main/main_form.h"

namespace gearsim {
namespace {

QApplication& App() { return testing::TestApp(); }

struct Program : testing::GearAtStart {
  std::unique_ptr<TMainForm> form;
  // Plain pointers filled in by the wiring call; the tests use them to reach the dialogs without
  // opening them first.
  EditingWindows editing{};

  explicit Program(const char* key) : GearAtStart(key) {
    App();
    form = std::make_unique<TMainForm>(*ws);
    editing = WireEditingCommands(*form, *ws);
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  QScrollBar* Bar(StripControl c) const { return form->Bar(c); }
  bool Shown(QWidget* w) const { return w->isVisibleTo(form.get()); }
  // One animation frame: every window follows what changed since the last.
  void Frame() { form->Timer1Timer(); }

  // Triggers a dialog command and, inside the dialog's own event loop, runs `inside` and
  // presses "Close"; then runs the frame that shows the dialog's changes in the main window.
  void InDialog(MainCommand c, const std::function<void(TDimensionDialog&)>& inside) {
    TDimensionDialog* d = c == MainCommand::FrameDimensions ? editing.frame : editing.cylinder;
    QTimer::singleShot(0, d, [d, inside] {
      QApplication::setActiveWindow(d);
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
      QCoreApplication::processEvents();
      inside(*d);
      QTest::mouseClick(d->CloseButton(), Qt::LeftButton);
    });
    form->Command(c)->trigger();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Frame();
  }
};

// Replaces a field's text the way a user would: focus, select all, erase, type, then Tab so that
// the field is left. A missing field ends just this helper, not the calling test, because ASSERT
// returns from the function it stands in.
void Retype(TDimensionDialog& d, int id, const char* text) {
  QLineEdit* e = d.FieldEdit(id);
  ASSERT_NE(e, nullptr);
  e->setFocus(Qt::MouseFocusReason);
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
  QTest::keyClick(e, Qt::Key_Tab);
}

void ClickRightArrow(QScrollBar* bar) {
  // Three pixels in from the right edge at mid height falls on the arrow; on a bar of 121 by 10
  // that is the point (118, 5).
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
  QCoreApplication::processEvents();
}

TEST(EditingCommands, DialogsOpenFromTheirCommandsAndCloseAtMidGear) {
  Program p("corvane");
  EXPECT_TRUE(p.form->Command(MainCommand::FrameDimensions)->isEnabled());
  EXPECT_TRUE(p.form->Command(MainCommand::CylinderDimensions)->isEnabled());
  p.Bar(StripControl::SBRevArm)->setValue(150);
  const float centre = p.ws->run.RevArmCentre;
  const float norm = GetDimension(*p.ws, chain::kRevArmToCentNorm);

  p.InDialog(MainCommand::FrameDimensions, [norm](TDimensionDialog& d) {
    EXPECT_TRUE(d.isModal());
    Retype(d, chain::kRadiusRod, "3.5");
    Retype(d, chain::kRevArmToCentMax, std::to_string(norm / 2).c_str());  // Max becomes Norm
  });
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, chain::kRadiusRod), 3.5f);
  EXPECT_NE(p.ws->run.RevArmCentre, centre);
  EXPECT_EQ(p.ws->run.RevArmPos, p.ws->run.RevArmCentre);
  QScrollBar* revArm = p.Bar(StripControl::SBRevArm);
  EXPECT_EQ(revArm->value(), 0);
  const int reach = static_cast<int>(std::lround(norm * 1000));  // a thousand steps a unit
  EXPECT_EQ(revArm->minimum(), -reach);
  EXPECT_EQ(revArm->maximum(), reach);

  p.InDialog(MainCommand::CylinderDimensions,
             [](TDimensionDialog& d) { Retype(d, chain::kCylBoreLength, "4.25"); });
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, chain::kCylBoreLength), 4.25f);
  EXPECT_EQ(p.ws->dynamic.UndoCount, 2);
}

TEST(EditingCommands, MainWindowBarsNudgeTheLastDimensionsAndUnDoTakesItBack) {
  Program p("halvorn");
  QScrollBar* bar1 = p.Bar(StripControl::SBDynVar1);
  QPushButton* undo = p.form->Button(StripControl::UnDoDn);
  EXPECT_FALSE(p.Shown(bar1));
  EXPECT_FALSE(p.Shown(undo));

  p.form->Command(MainCommand::DynamicVari)->trigger();
  EXPECT_TRUE(p.Shown(bar1));
  EXPECT_FALSE(bar1->isEnabled());  // nothing selected yet
  EXPECT_TRUE(p.Shown(p.form->Control(StripControl::Panel7)));
  EXPECT_TRUE(p.Shown(undo));
  EXPECT_FALSE(undo->isEnabled());

  // Leaving "Center Crank Angle" untouched (by pressing "Close") selects it.
  p.InDialog(MainCommand::FrameDimensions, [](TDimensionDialog& d) {
    d.FieldEdit(conjugated::kCentCrankAngle)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), d.FieldEdit(conjugated::kCentCrankAngle));
  });
  EXPECT_TRUE(bar1->isEnabled());
  EXPECT_FALSE(p.form->Bar(StripControl::SBDynVar2)->isEnabled());
  EXPECT_FALSE(undo->isEnabled());

  const float before = GetDimension(*p.ws, conjugated::kCentCrankAngle);
  ClickRightArrow(bar1);
  EXPECT_NEAR(GetDimension(*p.ws, conjugated::kCentCrankAngle) - before, 0.1, 1e-4);
  EXPECT_EQ(bar1->value(), 0);
  EXPECT_EQ(QApplication::focusWidget(), p.Bar(StripControl::SBRevArm));
  p.Frame();
  EXPECT_TRUE(undo->isEnabled());

  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, conjugated::kCentCrankAngle), before);
  p.Frame();
  EXPECT_FALSE(undo->isEnabled());

  p.form->Command(MainCommand::DynamicVari)->trigger();
  EXPECT_FALSE(p.Shown(bar1));
  EXPECT_FALSE(p.Shown(undo));
}

TEST(EditingCommands, ScreenDataOffSwitchesTheDynamicVariablesOff) {
  Program p("corvane");
  p.form->Command(MainCommand::DynamicVari)->trigger();
  p.form->Command(MainCommand::SetScreenData)->trigger();
  EXPECT_FALSE(p.ws->dynamic.DynamicVariablesOn);
  EXPECT_FALSE(p.ws->dynamic.UndoLineOn);
  // Turns the screen data back on, so that the bars being hidden below is due to the dynamic
  // variables staying off and not to the screen data switch.
  p.form->Command(MainCommand::SetScreenData)->trigger();
  EXPECT_FALSE(p.Shown(p.Bar(StripControl::SBDynVar1)));
  EXPECT_FALSE(p.Shown(p.form->Button(StripControl::UnDoDn)));
}

TEST(EditingCommands, DiagramWindowsCarryTheSameControls) {
  Program p("corvane");
  DiagramWindows& diagrams = WireDiagramCommands(*p.form, *p.ws);
  TDiagramFrame* port = diagrams.Window(DiagramKind::Port);
  port->show();
  QApplication::setActiveWindow(port);
  ASSERT_TRUE(QTest::qWaitForWindowActive(port));
  QCoreApplication::processEvents();

  QScrollBar* bar = port->DynVarBar(0);
  // Packed into the band above the port graph's grid.
  EXPECT_EQ(bar->geometry(), QRect(112, 1, 121, 9));
  EXPECT_EQ(port->UnDoButton()->geometry(), QRect(60, 1, 40, 16));
  EXPECT_EQ(port->DynVarBar(3)->objectName(), "SBDynVarP4");
  EXPECT_EQ(port->UnDoButton()->objectName(), "UnDoDnP");
  QAction* sw = port->MenuAction("DynamicVari");
  ASSERT_NE(sw, nullptr);
  EXPECT_TRUE(sw->isEnabled());
  sw->trigger();
  EXPECT_TRUE(bar->isVisible());
  // The main window's bars follow a switch made in a diagram window at the next frame.
  p.Frame();
  EXPECT_TRUE(p.Shown(p.Bar(StripControl::SBDynVar1)));

  using chain::kStroke;
  const float stroke = GetDimension(*p.ws, kStroke);
  SelectDynamicVariable(p.ws->dynamic, "Stroke", kStroke, stroke);
  if (auto* hub = DynamicControlsHub::Of(port)) hub->SyncAll();
  ASSERT_TRUE(bar->isEnabled());
  const QImage drawn = port->Image();
  ClickRightArrow(bar);
  EXPECT_NEAR(GetDimension(*p.ws, kStroke), stroke + 0.001, 1e-5);
  EXPECT_TRUE(port->UnDoButton()->isEnabled());
  p.Frame();
  EXPECT_TRUE(p.form->Button(StripControl::UnDoDn)->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), port->CylinderButton(p.ws->run.SelectedCylinder));
  EXPECT_NE(port->Image(), drawn);  // redrawn with the panel and the undo line

  // A key on the focused bar is a gesture too, though the redraw takes the focus away.
  bar->setFocus();
  QTest::keyClick(bar, Qt::Key_Right);
  QCoreApplication::processEvents();
  EXPECT_NEAR(GetDimension(*p.ws, kStroke), stroke + 0.002, 1e-5);
  EXPECT_EQ(p.ws->dynamic.UndoCount, 2);

  QTest::mouseClick(port->UnDoButton(), Qt::LeftButton);
  QTest::mouseClick(port->UnDoButton(), Qt::LeftButton);
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, kStroke), stroke);
  EXPECT_FALSE(port->UnDoButton()->isEnabled());
  port->reject();
}

TEST(EditingCommands, ASmallButtonShowsItsGraphicAndAPressEndsItWithTheDialogBack) {
  for (const auto& [key, command, id] :
       {std::tuple<const char*, MainCommand, int>{"corvane", MainCommand::FrameDimensions,
                                                  chain::kValveRockerUpper},
        std::tuple<const char*, MainCommand, int>{"halvorn", MainCommand::CylinderDimensions,
                                                  conjugated::kCentValveLongLink}}) {
    SCOPED_TRACE(key);
    Program p(key);
    p.form->Stop();  // the test draws the frames itself
    int presses = 0;
    p.form->SetMouseHandler([&presses](QMouseEvent*) { ++presses; });
    const ViewTransform userView = p.ws->view.current;
    TDimensionDialog* d =
        command == MainCommand::FrameDimensions ? p.editing.frame : p.editing.cylinder;

    // The button asks for the graphic; the next frame closes the dialog.
    QTimer::singleShot(0, d, [&p, d, id] {
      QTest::mouseClick(d->SmallButton(id), Qt::LeftButton);
      EXPECT_EQ(p.ws->graphic.DimGraphicId, id);
      p.form->Timer1Timer();
    });
    p.form->Command(command)->trigger();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(p.ws->graphic.DimGraphicFrames, 1);
    EXPECT_EQ(p.ws->view.current.ViewScale, 55);  // both entries zoom onto the valve gear

    for (int frame = 2; frame <= 10; ++frame) p.form->Timer1Timer();
    QTest::mouseClick(p.form->FrameWidget(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(presses, 1);  // the press is still an ordinary press
    p.form->Timer1Timer();  // frame 11 ends it
    EXPECT_EQ(p.ws->graphic.DimGraphicId, 0);
    EXPECT_EQ(p.ws->view.current.ViewScale, userView.ViewScale);
    EXPECT_EQ(p.ws->view.current.ViewXOffset, userView.ViewXOffset);

    // The dialog comes back once the tick has returned.
    bool reopened = false;
    QTimer::singleShot(0, d, [d, &reopened] {
      reopened = d->isVisible();
      d->close();
    });
    QTest::qWait(50);
    EXPECT_TRUE(reopened);
    EXPECT_FALSE(d->isVisible());
  }
}

}  // namespace
}  // namespace gearsim
