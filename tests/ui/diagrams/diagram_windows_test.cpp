// The diagram windows and the positions dialog as a user drives them: the key filter, leaving a
// field, the terminating zero, the animation timer around a diagram window, the cylinder buttons
// and the window states.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <vector>

#include "controls/display_settings.h"
#include "diagrams/rev_arm_set.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "support/gear_at_start.h"
#include "support/qt_test_app.h"
#include "ui/diagrams/diagram_commands.h"
#include "ui/diagrams/diagram_window.h"
#include "ui/diagrams/set_rev_arm.h"
#include "ui/main/main_form.h"

namespace gearsim {
namespace {

// The application lives until the process ends and is never destroyed: destroying it from the
// exit handlers, after the test input devices' owners are gone, crashes.
QApplication& App() { return testing::TestApp(); }

struct Session : testing::GearAtStart {
  explicit Session(std::string_view key = "corvane") : GearAtStart(key) {
    App();
    SolveAndMap(*ws);
  }
};

TEST(SetRevArm, KeyFilterAndOpeningTheNextField) {
  Session s;
  TSetRevArm dialog(*s.ws);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Mid gear leaves positions 1..3 set; field 4 shows the terminating zero, field 5 is hidden.
  EXPECT_TRUE(dialog.Edit(4)->isVisible());
  EXPECT_FALSE(dialog.Edit(5)->isVisible());
  QLineEdit* e4 = dialog.Edit(4);
  e4->setFocus();
  e4->clear();
  QTest::keyClicks(e4, "1a.9.-x-");
  EXPECT_EQ(e4->text(), "1.9-");
  EXPECT_TRUE(dialog.Edit(5)->isVisible());  // typing into the last visible field opens one more
  QTest::keyClick(e4, Qt::Key_Backspace);
  EXPECT_EQ(e4->text(), "1.9");
  QTest::keyClick(e4, Qt::Key_Return);  // Enter types nothing here
  QTest::keyClick(e4, Qt::Key_Home);
  QTest::keyClick(e4, Qt::Key_Delete);
  EXPECT_EQ(e4->text(), ".9");
  QTest::keyClicks(e4, "1");
  // Leaving the field stores it through the range clamp.
  dialog.Close1()->setFocus();
  const float c = s.ws->run.RevArmCentre;
  const float max = RevArmToCentMax(*s.ws);
  EXPECT_FLOAT_EQ(s.ws->run.RevArmSet[4], std::min(1.9f, c + max));
}

TEST(SetRevArm, StoresWithTheFloorsAndEndsTheListAtAZero) {
  Session s;
  s.ws->run.RevArmCentre = 0;  // so that 0.001 lies inside the reverse-arm range
  TSetRevArm dialog(*s.ws);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  struct Entry {
    int field;
    const char* text;
  };
  for (const Entry& e : {Entry{1, "0"}, Entry{10, "0.05"}, Entry{2, "0"}}) {
    QLineEdit* edit = dialog.Edit(e.field);
    edit->setFocus();
    edit->setText(e.text);
    dialog.Close1()->setFocus();
  }
  EXPECT_FLOAT_EQ(s.ws->run.RevArmSet[1], 0.001f);
  EXPECT_FLOAT_EQ(s.ws->diagrams.VerticalScale, 0.1f);
  dialog.Close1()->click();
  EXPECT_TRUE(s.ws->diagrams.PositionsDialogClosed);
  EXPECT_EQ(s.ws->diagrams.PositionCount, 1);
  EXPECT_EQ(s.ws->run.RevArmSet[3], 0);
  EXPECT_FALSE(dialog.Edit(3)->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.Edit(10)->text(), "0.100");
}

// Closes the modal windows that opening a diagram shows, as each appears: the positions dialog
// (sine, oval, steam), then the diagram window `w` once it is up and has drawn. It looks every
// 10 ms instead of waiting a guessed time for each.
void CloseModalsThenTheWindow(TDiagramFrame* w) {
  auto* look = new QTimer;
  look->setInterval(10);
  QObject::connect(look, &QTimer::timeout, look, [look, w] {
    QWidget* m = QApplication::activeModalWidget();
    if (m == nullptr) return;
    if (m != w) {
      m->close();
      return;
    }
    look->stop();
    // Activation draws once the window is up.
    if (QTest::qWaitForWindowExposed(w)) QTest::qWait(50);
    w->close();
    look->deleteLater();
  });
  look->start();
}

TEST(DiagramWindows, TimerStopsWhileOpenAndRestartsOnClose) {
  for (const char* key : {"corvane", "halvorn"}) {
    Session s(key);
    QWidget parent;
    std::vector<bool> timer;
    DiagramWindows windows(
        *s.ws, [&](bool running) { timer.push_back(running); }, &parent);
    for (DiagramKind kind :
         {DiagramKind::Sine, DiagramKind::Oval, DiagramKind::Steam, DiagramKind::Port}) {
      timer.clear();
      TDiagramFrame* w = windows.Window(kind);
      CloseModalsThenTheWindow(w);
      const float rev = s.ws->run.RevArmPos;
      windows.Open(kind);
      EXPECT_EQ(timer, (std::vector<bool>{false, true})) << key << int(kind);
      EXPECT_EQ(s.ws->run.RevArmPos, rev);
      // The window kept its drawing: something other than white in its image.
      const QImage& img = w->Image();
      bool drawn = false;
      for (int y = 0; y < img.height() && !drawn; y += 3)
        for (int x = 0; x < img.width() && !drawn; x += 3)
          drawn = img.pixel(x, y) != qRgb(255, 255, 255);
      EXPECT_TRUE(drawn) << key << int(kind);
      EXPECT_FALSE(w->windowState() & Qt::WindowMinimized) << int(kind);
      EXPECT_FALSE(w->UnDoButton()->isEnabled());
    }
  }
}

// The large font magnifies a diagram window by its factors: the picture is shown grown, and the
// buttons over it move and grow with it, so that they stay where they were on the picture.
TEST(DiagramWindows, LargeFontMagnifiesThePictureAndItsButtonsAlike) {
  Session s;
  SetFontScale(s.ws->display, true);
  QWidget parent;
  DiagramWindows windows(*s.ws, {}, &parent);
  for (DiagramKind kind : {DiagramKind::Sine, DiagramKind::Port}) {
    TDiagramFrame* w = windows.Window(kind);
    const QRect close = w->CloseButton()->geometry();
    CloseModalsThenTheWindow(w);
    windows.Open(kind);
    EXPECT_EQ(w->Image().size(), QSize(640, 479)) << int(kind);       // drawn at design pixels
    EXPECT_EQ(w->ShownImage().size(), QSize(813, 584)) << int(kind);  // shown 1.27 x 1.22
    EXPECT_EQ(w->CloseButton()->x(), std::lround(close.x() * 1.27)) << int(kind);
    EXPECT_EQ(w->CloseButton()->y(), std::lround(close.y() * 1.22)) << int(kind);
    if (kind == DiagramKind::Sine) {
      // The list's header, at 518 on the drawing, is shown at 518 x 1.27.
      bool inked = false;
      const QImage shown = w->ShownImage();
      for (int x = 658; x < 813 && !inked; ++x)
        for (int y = 0; y < 12 && !inked; ++y) inked = shown.pixel(x, y) != qRgb(255, 255, 255);
      EXPECT_TRUE(inked);
    }
  }
}

TEST(DiagramWindows, CylinderButtonsRedrawAndThePortWindowOpensForward) {
  Session s;
  QWidget parent;
  DiagramWindows windows(*s.ws, {}, &parent);
  TDiagramFrame* port = windows.Window(DiagramKind::Port);
  s.ws->diagrams.GraphDirection = 'R';
  QTimer::singleShot(300, [&] {
    EXPECT_EQ(s.ws->diagrams.GraphDirection, 'F');
    const QImage before = port->Image().copy();
    port->CylinderButton('L')->click();
    EXPECT_EQ(s.ws->run.SelectedCylinder, 'L');
    EXPECT_NE(port->Image(), before);
    port->MenuAction("BothGraphs")->trigger();
    EXPECT_EQ(s.ws->diagrams.GraphDirection, 'B');
    port->close();
  });
  windows.Open(DiagramKind::Port);
}

// A mouse move over the drawing redraws once after the positions dialog has closed; the port
// window, which has no positions, ignores the flag.
TEST(DiagramWindows, MouseMoveRedrawsAfterThePositionsDialogClosed) {
  Session s;
  for (DiagramKind kind : {DiagramKind::Oval, DiagramKind::Port}) {
    std::unique_ptr<TDiagramFrame> w;
    if (kind == DiagramKind::Oval)
      w = std::make_unique<TOvalDia>(*s.ws, nullptr, AnimationSwitch{});
    if (kind == DiagramKind::Port)
      w = std::make_unique<TPortDia>(*s.ws, nullptr, AnimationSwitch{});
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTest::qWait(50);  // activation draws once the window is up
    const QImage before = w->Image().copy();
    QWidget* view = w->childAt(300, 300);
    ASSERT_NE(view, nullptr);
    auto moveMouse = [&] {
      QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(view, &move);
    };
    // A new vertical scale shows only when the window redraws.
    s.ws->diagrams.VerticalScale = 3;
    moveMouse();
    EXPECT_EQ(w->Image(), before) << int(kind);
    s.ws->diagrams.PositionsDialogClosed = true;
    moveMouse();
    EXPECT_EQ(w->Image() != before, kind == DiagramKind::Oval) << int(kind);
    EXPECT_EQ(s.ws->diagrams.PositionsDialogClosed, kind == DiagramKind::Port);
    s.ws->diagrams.VerticalScale = 1.5f;
    s.ws->diagrams.PositionsDialogClosed = false;
    w->hide();
  }
}

TEST(DiagramWindows, MainWindowCommandsOpenThemAndStopTheAnimation) {
  Session s("halvorn");
  TMainForm form(*s.ws);
  form.show();
  form.Start();
  WireDiagramCommands(form, *s.ws);
  for (MainCommand c : {MainCommand::SineDiagram, MainCommand::OvalDiagram,
                        MainCommand::SteamDiagram, MainCommand::PortOpenClose}) {
    ASSERT_TRUE(form.Command(c)->isEnabled());
    ASSERT_NE(form.ToolButton(c), nullptr);
    bool stoppedWhileOpen = false;
    QTimer::singleShot(300, [&] {
      QWidget* top = QApplication::activeModalWidget();
      stoppedWhileOpen = !form.TimerActive();
      if (top != nullptr && top->inherits("gearsim::TSetRevArm")) top->close();
      QTimer::singleShot(300, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
      });
    });
    form.ToolButton(c)->trigger();
    EXPECT_TRUE(stoppedWhileOpen) << int(c);
    EXPECT_TRUE(form.TimerActive()) << int(c);
  }
}

}  // namespace
}  // namespace gearsim
