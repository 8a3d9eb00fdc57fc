// One window's dynamic-variable bars and "UnDo" button driven with the mouse and the keyboard,
// and two windows kept in step through their shared hub.
#include "ui/dialogs/dynamic_controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <vector>

#include "gears/chain/chain_ids.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "support/qt_test_app.h"

namespace gearsim {
namespace {

QApplication& App() { return testing::TestApp(); }

// A window with four bars, "UnDo" and "Close", as a diagram window carries them.
struct Window {
  QWidget widget;
  std::array<QScrollBar*, 4> bars{};
  QPushButton* undo = nullptr;
  QPushButton* close = nullptr;
  std::unique_ptr<DynamicControls> controls;
  int changes = 0, gestures = 0, undos = 0, switches = 0;
  // What the window does after each bar change (a diagram redraws and moves the focus).
  std::function<void()> redraw;

  Window(Workspace& ws, DynamicWindow which, QWidget* parent = nullptr) : widget(parent) {
    widget.resize(640, 100);
    for (auto& b : bars) b = new QScrollBar(Qt::Horizontal, &widget);
    undo = new QPushButton("UnDo", &widget);
    close = new QPushButton("Close", &widget);
    close->move(400, 8);
    PlaceDiagramDynamicControls(bars, undo);
    DynamicControls::Hooks hooks;
    hooks.changed = [this] {
      ++changes;
      if (redraw) redraw();
    };
    hooks.gestureEnded = [this] { ++gestures; };
    hooks.undone = [this] { ++undos; };
    hooks.switched = [this] { ++switches; };
    controls = std::make_unique<DynamicControls>(ws, which, bars, undo, true, hooks, &widget);
    controls->SetFocusTarget(close);
  }
  // Brought in line with the shared state, then shown and active.
  void SyncAndShow() {
    controls->Sync();
    Show();
  }
  void Show() {
    widget.show();
    QApplication::setActiveWindow(&widget);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
  }
};

struct Program {
  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;
  explicit Program(const char* key) : gear(MakeGear(key)) {
    App();
    ws = std::make_unique<Workspace>(*gear);
    StartUp(*ws);
  }
  // The dimension picked as dynamic variable 1 (under its registry name), as a dialog field
  // left untouched picks it.
  void Select(int id) {
    SelectDynamicVariable(ws->dynamic, LookUpDimension(*gear, id)->variableName, id,
                          GetDimension(*ws, id));
  }
  // Picked, and the dynamic variables switched on.
  void SwitchOnWith(int id) {
    Select(id);
    ToggleDynamicVariables(ws->dynamic);
  }
};

TEST(DynamicControls, AnArrowClickIsOneStepOneUndoEntryAndTheFocusMovesOn) {
  Program p("corvane");
  p.SwitchOnWith(chain::kCentMainCrankAng);
  Window w(*p.ws, DynamicWindow::Sine);
  w.SyncAndShow();
  QScrollBar* bar = w.bars[0];
  ASSERT_TRUE(bar->isVisible());
  ASSERT_TRUE(bar->isEnabled());
  EXPECT_FALSE(w.bars[1]->isEnabled());
  EXPECT_EQ(bar->pos(), QPoint(112, 3));
  const int id = chain::kCentMainCrankAng;
  const float read = GetDimension(*p.ws, id);

  // A click on the right arrow.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_NEAR(GetDimension(*p.ws, id), read + 0.01, 1e-4);  // an angle moves ten times as fast
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(w.changes, 2);  // the change and its reset to 0
  EXPECT_EQ(w.gestures, 1);
  ASSERT_EQ(p.ws->dynamic.UndoCount, 1);
  EXPECT_FLOAT_EQ(p.ws->dynamic.UndoStack[1].oldValue, read);
  EXPECT_EQ(QApplication::focusWidget(), w.close);
  EXPECT_TRUE(w.undo->isVisible());
  EXPECT_TRUE(w.undo->isEnabled());

  // The keyboard on a focused bar: a track step down is one gesture.
  bar->setFocus();
  QTest::keyClick(bar, Qt::Key_PageDown);
  QCoreApplication::processEvents();
  EXPECT_NEAR(GetDimension(*p.ws, id), read - 0.09, 1e-4);
  ASSERT_EQ(p.ws->dynamic.UndoCount, 2);
  EXPECT_NEAR(p.ws->dynamic.UndoStack[1].oldValue, read + 0.01, 1e-4);

  // "UnDo" twice takes both back and leaves the button disabled.
  QTest::mouseClick(w.undo, Qt::LeftButton);
  QTest::mouseClick(w.undo, Qt::LeftButton);
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, id), read);
  EXPECT_EQ(w.undos, 2);
  EXPECT_FALSE(w.undo->isEnabled());
}

// Input paths of the platform's bar beyond left clicks and keys: a wheel turn, which never
// focuses the bar, must still be one undo entry from the value it started at; the bar's own
// context menu would move the dimension with no entry at all, so there is none, and a right
// click is no gesture.
TEST(DynamicControls, AWheelTurnIsOneGestureFromTheValueItChanged) {
  Program p("corvane");
  p.SwitchOnWith(chain::kRadiusRod);
  Window w(*p.ws, DynamicWindow::Oval);
  w.SyncAndShow();
  QScrollBar* bar = w.bars[0];
  EXPECT_EQ(bar->contextMenuPolicy(), Qt::NoContextMenu);

  // An arrow click first: its focus value is stale once the gesture has ended.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
  QCoreApplication::processEvents();
  const float afterClick = GetDimension(*p.ws, chain::kRadiusRod);
  ASSERT_NE(QApplication::focusWidget(), bar);

  const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
  QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar, &wheel);
  QCoreApplication::processEvents();
  const float afterWheel = GetDimension(*p.ws, chain::kRadiusRod);
  EXPECT_NE(afterWheel, afterClick);
  EXPECT_EQ(bar->value(), 0);
  ASSERT_EQ(p.ws->dynamic.UndoCount, 2);
  EXPECT_FLOAT_EQ(p.ws->dynamic.UndoStack[1].oldValue, afterClick);
  EXPECT_FLOAT_EQ(p.ws->dynamic.UndoStack[1].newValue, afterWheel);

  // The right button neither moves the bar nor makes an entry.
  QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_EQ(p.ws->dynamic.UndoCount, 2);

  QTest::mouseClick(w.undo, Qt::LeftButton);
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, chain::kRadiusRod), afterClick);
}

// In the main window the bar keeps the focus while it moves: a held arrow key repeats on the
// bar and its release ends one gesture, so the repeats never reach the reverse-arm bar that
// takes the focus afterwards.
TEST(DynamicControls, AHeldKeyIsOneGestureEndedByItsRelease) {
  Program p("corvane");
  const float before = GetDimension(*p.ws, chain::kDriverDia);
  p.SwitchOnWith(chain::kDriverDia);
  Window w(*p.ws, DynamicWindow::Main);
  w.SyncAndShow();
  QScrollBar* bar = w.bars[0];
  bar->setFocus();
  QCoreApplication::processEvents();

  const auto send = [bar](QEvent::Type type, bool autoRepeat) {
    QKeyEvent key(type, Qt::Key_Right, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(bar, &key);
    QCoreApplication::processEvents();
  };
  send(QEvent::KeyPress, false);
  send(QEvent::KeyRelease, true);  // the platform's repeat: release and press again
  send(QEvent::KeyPress, true);
  EXPECT_EQ(QApplication::focusWidget(), bar);
  EXPECT_EQ(p.ws->dynamic.UndoCount, 0);
  send(QEvent::KeyRelease, false);

  EXPECT_NEAR(GetDimension(*p.ws, chain::kDriverDia), before + 0.002, 1e-5);
  ASSERT_EQ(p.ws->dynamic.UndoCount, 1);
  EXPECT_FLOAT_EQ(p.ws->dynamic.UndoStack[1].oldValue, before);
  EXPECT_EQ(QApplication::focusWidget(), w.close);
}

// Clicks and key taps that come faster than the window handles their ends (a diagram takes a
// while to redraw, and its redraw moves the focus off the bar; the main window's bar keeps it):
// each is still one entry from the value the one before left, and "UnDo" pressed before the last
// end was handled takes back that last one.
TEST(DynamicControls, QuickClicksAreOneEntryEachAndUndoTakesBackTheLast) {
  struct Case {
    const char* name;
    bool redrawMovesFocus;
    bool keys;
  };
  // clang-format off
  const Case cases[] = {
      {"main window, clicks",   false, false},
      {"diagram, clicks",       true,  false},
      {"main window, key taps", false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program p("corvane");
    p.SwitchOnWith(chain::kDriverDia);
    Window w(*p.ws, DynamicWindow::Sine);
    auto* cylinder = new QPushButton("Left Cyl", &w.widget);
    cylinder->move(400, 40);
    if (c.redrawMovesFocus) w.redraw = [cylinder] { cylinder->setFocus(); };
    w.SyncAndShow();
    QScrollBar* bar = w.bars[0];
    bar->setFocus();
    const QPoint rightArrow(bar->width() - 3, bar->height() / 2);

    // Three clicks or taps and "UnDo" with no event handled in between.
    std::vector<float> values{GetDimension(*p.ws, chain::kDriverDia)};
    for (int i = 0; i < 3; ++i) {
      if (c.keys) {
        QTest::keyClick(bar, Qt::Key_Right);
      } else {
        QTest::mouseClick(bar, Qt::LeftButton, {}, rightArrow);
      }
      values.push_back(GetDimension(*p.ws, chain::kDriverDia));
    }
    ASSERT_NE(values[3], values[0]);
    QTest::mouseClick(w.undo, Qt::LeftButton);
    QCoreApplication::processEvents();

    const DynamicVariableState& dv = p.ws->dynamic;
    EXPECT_EQ(GetDimension(*p.ws, chain::kDriverDia), values[2]);
    EXPECT_EQ(dv.UndoCount, 2);
    for (int entry = 1; entry <= 2; ++entry) {
      SCOPED_TRACE(entry);
      EXPECT_EQ(dv.UndoStack[entry].oldValue, values[2 - entry]);
      EXPECT_EQ(dv.UndoStack[entry].newValue, values[3 - entry]);
    }
    QTest::mouseClick(w.undo, Qt::LeftButton);
    QTest::mouseClick(w.undo, Qt::LeftButton);
    EXPECT_EQ(GetDimension(*p.ws, chain::kDriverDia), values[0]);
    EXPECT_EQ(dv.UndoCount, 0);
  }
}

// Every notch of the wheel is one arrow step and one entry, whatever the bar's page size (the
// main window's bars have none): the platform's own wheel step of three lines would give the
// bars' step rule a repeated position, which moves nothing after the first notch.
TEST(DynamicControls, EveryWheelNotchIsOneArrowStepAndOneEntry) {
  for (const int pageStep : {10, 0}) {
    SCOPED_TRACE(pageStep);
    Program p("corvane");
    p.SwitchOnWith(chain::kRadiusRod);
    Window w(*p.ws, DynamicWindow::Main);
    w.SyncAndShow();
    QScrollBar* bar = w.bars[0];
    bar->setPageStep(pageStep);
    const auto turn = [bar](int delta) {
      const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
      QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(bar, &wheel);
      QCoreApplication::processEvents();
    };

    const DynamicVariableState& dv = p.ws->dynamic;
    std::vector<float> values{GetDimension(*p.ws, chain::kRadiusRod)};
    for (int delta : {-120, -120, 120}) {
      turn(delta);
      values.push_back(GetDimension(*p.ws, chain::kRadiusRod));
    }
    // Half a notch moves nothing and makes no entry; the second half makes one.
    turn(60);
    EXPECT_EQ(GetDimension(*p.ws, chain::kRadiusRod), values.back());
    EXPECT_EQ(dv.UndoCount, 3);
    turn(60);
    values.push_back(GetDimension(*p.ws, chain::kRadiusRod));
    // Down, down, up, up: a thousandth of the rod each notch.
    const float steps[] = {0, -1, -2, -1, 0};
    ASSERT_EQ(values.size(), 5u);
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_NEAR(values[i], values[0] + steps[i] * 0.001f, 1e-5) << i;
    EXPECT_EQ(bar->value(), 0);
    ASSERT_EQ(dv.UndoCount, 4);
    for (int entry = 1; entry <= 4; ++entry) {
      SCOPED_TRACE(entry);
      EXPECT_EQ(dv.UndoStack[entry].oldValue, values[4 - entry]);
      EXPECT_EQ(dv.UndoStack[entry].newValue, values[5 - entry]);
    }
  }
}

TEST(DynamicControls, SwitchingInADiagramAlsoShowsTheMainWindowsBars) {
  Program p("halvorn");
  QWidget mainWindow;
  Window main(*p.ws, DynamicWindow::Main, &mainWindow);
  Window sine(*p.ws, DynamicWindow::Sine, &mainWindow);
  sine.widget.setWindowFlag(Qt::Window);
  mainWindow.show();
  sine.Show();
  EXPECT_FALSE(main.bars[0]->isVisible());

  sine.controls->SwitchClick();
  EXPECT_EQ(sine.switches, 1);
  for (QScrollBar* b : main.bars) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isEnabled());  // nothing selected yet
  }
  EXPECT_TRUE(main.undo->isVisible());
  EXPECT_FALSE(main.undo->isEnabled());

  sine.controls->SwitchClick();
  EXPECT_FALSE(main.bars[0]->isVisible());
  EXPECT_FALSE(main.undo->isVisible());
}

TEST(DynamicControls, AStaleUndoOnAnEmptyStackDisablesItselfAndTheMainOne) {
  Program p("corvane");
  QWidget mainWindow;
  Window main(*p.ws, DynamicWindow::Main, &mainWindow);
  Window port(*p.ws, DynamicWindow::Port, &mainWindow);
  Window steam(*p.ws, DynamicWindow::Steam, &mainWindow);
  p.ws->dynamic.undoEnabled.fill(true);
  ToggleDynamicVariables(p.ws->dynamic);
  port.controls->UndoClick();
  EXPECT_EQ(port.undos, 0);
  EXPECT_FALSE(port.undo->isEnabled());
  EXPECT_FALSE(main.undo->isEnabled());
  EXPECT_TRUE(steam.undo->isEnabled());
}

}  // namespace
}  // namespace gearsim
