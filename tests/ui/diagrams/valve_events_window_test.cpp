// The "Valve Events" window as a designer uses it: opened from its menu item, it has its table
// computed on a worker without touching the running gear, and computes again when a dimension
// changes by any path (the main window's frame refreshes it from the dimensions' revision): a
// dialog field, a step of a dynamic-variable bar, "UnDo", an undo or a file read that tells no
// window. A table for dimensions since changed is never shown as current.
#include "ui/diagrams/valve_events_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

#include "gears/chain/chain_ids.h"
#include "gears/gear_catalog.h"
#include "io/dimension_file.h"
#include "model/dimension_entry.h"
#include "model/dynamic_variables.h"
#include "model/workspace.h"
#include "support/qt_test_app.h"
#include "ui/dialogs/dimension_dialog.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/main/main_form.h"

namespace gearsim {
namespace {

// Runs the event loop (the main window's frames and the window taking the worker's table) until
// the window shows a table of the current dimensions. Bounded, so that a lost table fails the
// test instead of hanging it.
bool WaitForTable(TValveEvents& w) {
  QDeadlineTimer deadline(120'000);
  while (!w.ShownIsCurrent() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return w.ShownIsCurrent();
}

// Runs the event loop until the window, on its own, has noticed a change and shown a new table.
bool WaitForNewTable(TValveEvents& w) {
  const int shown = w.TablesShown();
  QDeadlineTimer deadline(120'000);
  while (w.TablesShown() == shown && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return w.TablesShown() > shown && w.ShownIsCurrent();
}

double RightFrontCutoff(const TValveEvents& w) {
  return w.Shown()->rows.at(18).cyl[0].front.cutoff.value().percent;
}

struct Program {
  std::unique_ptr<GearModel> gear = MakeGear("corvane");
  std::unique_ptr<Workspace> ws;
  std::unique_ptr<TMainForm> form;
  EditingWindows editing{};
  TValveEvents* window = nullptr;

  Program() {
    testing::TestApp();
    ws = std::make_unique<Workspace>(*gear);
    StartUp(*ws);
    SolveAndMap(*ws);
    form = std::make_unique<TMainForm>(*ws);
    editing = WireEditingCommands(*form, *ws);
    window = &WireValveEventsCommand(*form, *ws);
  }
};

TEST(ValveEventsWindow, OpensBesideTheMainWindowAndEscapeClosesIt) {
  Program p;
  p.form->Stop();
  // A main window with room on its right for a smaller window than the one wanted.
  p.form->setGeometry(0, 0, 300, 200);
  p.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(p.form.get()));
  TValveEvents& window = *p.window;
  p.form->Command(MainCommand::ValveEvents)->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_FALSE(window.frameGeometry().intersects(p.form->frameGeometry()));
  EXPECT_TRUE(screen.contains(window.frameGeometry()));
  EXPECT_GE(window.width(), 420);  // shrunk to the room, no further than its least size
  QTest::keyClick(window.Table(), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.Computing());  // closing stopped the computation in hand
}

TEST(ValveEventsWindow, ComputesOnACopyAndFollowsTheDimensions) {
  Program p;
  Workspace& ws = *p.ws;
  TValveEvents& window = *p.window;
  p.form->Stop();  // the gear stands still, so that any change to it would be the window's
  QAction* item = p.form->Command(MainCommand::ValveEvents);
  ASSERT_TRUE(item->isEnabled());
  EXPECT_EQ(item->text(), "&ValveEvents");
  const float angle = ws.run.DriverAngle, revArm = ws.run.RevArmPos;
  const auto pivots = ws.pivots.H;

  item->trigger();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Valve Events");
  EXPECT_TRUE(window.Computing());
  EXPECT_FALSE(window.ShownIsCurrent());
  ASSERT_TRUE(WaitForTable(window));
  EXPECT_EQ(window.Shown()->rows.size(), 37u);
  EXPECT_EQ(window.Table()->model()->rowCount(), 3 * 37);
  EXPECT_TRUE(window.AimsText().contains("Front and rear cut-off equal at working cut-offs"));
  EXPECT_EQ(ws.run.DriverAngle, angle);
  EXPECT_EQ(ws.run.RevArmPos, revArm);
  EXPECT_EQ(ws.pivots.H, pivots);

  // Nothing changed: no new table.
  window.Refresh();
  EXPECT_FALSE(window.Computing());
  const double before = RightFrontCutoff(window);
  const QString cellBefore = window.Cell(18, 4);

  // While the new table is computed the old one is said to be the previous one, and goes grey
  // when it waits long.
  const auto color = [&] {
    return window.Table()->model()->index(18, 4).data(Qt::ForegroundRole).value<QColor>();
  };
  const float width = GetDimension(ws, chain::kValveEndWidthFront);
  ASSERT_TRUE(EnterDimension(ws, chain::kValveEndWidthFront, width + 0.05f));
  window.Refresh();
  ASSERT_TRUE(window.Computing());
  EXPECT_FALSE(window.ShownIsCurrent());
  EXPECT_TRUE(window.Status()->text().contains("previous"));
  EXPECT_NE(color(), QColor(Qt::gray));
  window.StaleTimer();
  EXPECT_EQ(color(), QColor(Qt::gray));
  ASSERT_TRUE(WaitForTable(window));
  EXPECT_LT(RightFrontCutoff(window), before - 0.1);  // more lap, earlier cut-off
  EXPECT_NE(window.Cell(18, 4), cellBefore);
  EXPECT_NE(color(), QColor(Qt::gray));

  // Two changes in quick succession: the one table shown is of the second, however far the
  // first had got.
  const int shown = window.TablesShown();
  ASSERT_TRUE(EnterDimension(ws, chain::kValveEndWidthFront, width + 0.1f));
  window.Refresh();
  ASSERT_TRUE(EnterDimension(ws, chain::kValveEndWidthFront, width));
  window.Refresh();
  ASSERT_TRUE(WaitForTable(window));
  EXPECT_EQ(window.TablesShown(), shown + 1);
  EXPECT_EQ(RightFrontCutoff(window), before);
  EXPECT_EQ(window.Cell(18, 4), cellBefore);

  // Closed mid-computation: nothing is awaited, and reopening computes afresh.
  ASSERT_TRUE(EnterDimension(ws, chain::kValveEndWidthFront, width + 0.05f));
  window.Refresh();
  window.close();
  EXPECT_FALSE(window.Computing());
  item->trigger();
  ASSERT_TRUE(WaitForTable(window));
  EXPECT_LT(RightFrontCutoff(window), before - 0.1);
}

// The Tolerances tab shows every figure whole. A design far from its aims (a radius rod a
// little long) has spreads of hundreds of percent of lead, with their sign, to four decimals:
// wider than the widest figure of the event tables, and cut at the left (sign and hundreds
// lost) by a column sized for those.
TEST(ValveEventsWindow, TolerancesShowEveryFigureWhole) {
  Program p;
  p.form->Stop();
  ASSERT_TRUE(EnterDimension(*p.ws, chain::kRadiusRod, 3.5f));
  TValveEvents& window = *p.window;
  p.form->Command(MainCommand::ValveEvents)->trigger();
  ASSERT_TRUE(WaitForTable(window));
  QDeadlineTimer deadline(120'000);
  while (window.StudyingTolerance() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_FALSE(window.StudyingTolerance());

  const QTableView& table = *window.ToleranceTable();
  const QFontMetrics metrics = table.fontMetrics();
  const int rows = table.model()->rowCount(), columns = table.model()->columnCount();
  ASSERT_GT(rows, 0);
  bool widerThanAnEventFigure = false;
  // The last column stretches to the view's edge and scrolls.
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column + 1 < columns; ++column) {
      const QString text = window.ToleranceCell(row, column);
      // A cell paints its text 4 pixels in from each side.
      EXPECT_LE(metrics.horizontalAdvance(text) + 8, table.columnWidth(column))
          << row << " " << column << " " << text.toStdString();
      if (column >= 2 && metrics.horizontalAdvance(text) > metrics.horizontalAdvance("-100.00"))
        widerThanAnEventFigure = true;
    }
  }
  EXPECT_TRUE(widerThanAnEventFigure);
}

// Opened on a gear that cannot close: every row is marked, no aim passes and no cut-off
// difference is marked as meeting its aim; repaired, the table is sound again; closed while a
// table of the broken gear is computed, nothing is left waiting.
TEST(ValveEventsWindow, AGearThatCannotCloseIsMarkedAndRepaired) {
  // A radius rod of 0 closes nothing; a stroke of 0 raises the error flag at every row while
  // its events still come out.
  for (const int id : {chain::kRadiusRod, chain::kStroke}) {
    Program p;
    Workspace& ws = *p.ws;
    TValveEvents& window = *p.window;
    p.form->Stop();
    const float nominal = GetDimension(ws, id);
    ASSERT_TRUE(EnterDimension(ws, id, 0));
    p.form->Command(MainCommand::ValveEvents)->trigger();
    ASSERT_TRUE(WaitForTable(window));
    ASSERT_TRUE(window.Shown()->error) << id;
    EXPECT_TRUE(window.AimsText().contains("cannot close")) << id;
    EXPECT_FALSE(window.AimsText().contains("pass")) << id << window.AimsText().toStdString();
    const QAbstractItemModel* table = window.Table()->model();
    const int last = table->columnCount() - 1;
    for (int r = 0; r < table->rowCount(); ++r) {
      EXPECT_TRUE(window.Cell(r, 0).contains("error")) << id << " " << r;
      EXPECT_EQ(window.Cell(r, last), "-") << id << " " << r;
      EXPECT_EQ(table->index(r, last).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red))
          << id << " " << r;
    }

    ASSERT_TRUE(EnterDimension(ws, id, nominal));
    p.form->Timer1Timer();  // the frame that notices the change
    ASSERT_TRUE(WaitForNewTable(window)) << id;
    EXPECT_FALSE(window.Shown()->error) << id;
    EXPECT_FALSE(window.AimsText().contains("cannot close")) << id;
    EXPECT_TRUE(window.AimsText().contains("pass")) << id;

    ASSERT_TRUE(EnterDimension(ws, id, 0));
    window.Refresh();
    ASSERT_TRUE(window.Computing()) << id;
    window.close();
    EXPECT_FALSE(window.Computing()) << id;
  }
}

// A dimension picked as a dynamic variable (left untouched in its dialog), stepped with the main
// window's first bar and taken back with its "UnDo": each refreshes the table by itself.
TEST(ValveEventsWindow, ADynamicVariableStepAndUnDoRefreshTheTable) {
  Program p;
  Workspace& ws = *p.ws;
  TValveEvents& window = *p.window;
  p.form->show();
  QApplication::setActiveWindow(p.form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(p.form.get()));
  p.form->Command(MainCommand::DynamicVari)->trigger();
  TDimensionDialog* dialog = p.editing.cylinder;
  QTimer::singleShot(0, dialog, [dialog] {
    QApplication::setActiveWindow(dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    QCoreApplication::processEvents();
    dialog->FieldEdit(chain::kValveEndWidthFront)->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
  });
  p.form->Command(MainCommand::CylinderDimensions)->trigger();
  QApplication::setActiveWindow(p.form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(p.form.get()));
  QScrollBar* bar = p.form->Bar(StripControl::SBDynVar1);
  QPushButton* undo = p.form->Button(StripControl::UnDoDn);
  p.form->Timer1Timer();  // the bars follow the dialog's choice at the next frame
  ASSERT_TRUE(bar->isEnabled());

  p.form->Command(MainCommand::ValveEvents)->trigger();
  ASSERT_TRUE(WaitForTable(window));
  // Back to the main window, as a click on its bar would bring it.
  QApplication::setActiveWindow(p.form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(p.form.get()));
  const double before = RightFrontCutoff(window);
  const float width = GetDimension(ws, chain::kValveEndWidthFront);

  // The right arrow steps the dimension up: more lap, earlier cut-off.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
  ASSERT_GT(GetDimension(ws, chain::kValveEndWidthFront), width);
  ASSERT_TRUE(WaitForNewTable(window));
  EXPECT_LT(RightFrontCutoff(window), before);

  ASSERT_TRUE(undo->isEnabled());
  QTest::mouseClick(undo, Qt::LeftButton);
  ASSERT_EQ(GetDimension(ws, chain::kValveEndWidthFront), width);
  ASSERT_TRUE(WaitForNewTable(window));
  EXPECT_EQ(RightFrontCutoff(window), before);
}

// Edits made straight on the workspace by paths that tell no window (an entry recorded with its
// undo, the undo itself, a data file read): one frame of the main window brings every open
// window in line, the main window's "UnDo" through the dynamic-variable controls and the Valve
// Events window with a new table; a frame with nothing changed starts none.
TEST(ValveEventsWindow, EditsByAnyPathShowInEveryOpenWindowWithinAFrame) {
  Program p;
  Workspace& ws = *p.ws;
  TValveEvents& window = *p.window;
  p.form->Stop();  // the test draws the frames itself
  p.form->Command(MainCommand::DynamicVari)->trigger();
  p.form->Command(MainCommand::ValveEvents)->trigger();
  ASSERT_TRUE(WaitForTable(window));
  QPushButton* undo = p.form->Button(StripControl::UnDoDn);
  ASSERT_TRUE(undo->isVisibleTo(p.form.get()));
  ASSERT_FALSE(undo->isEnabled());
  p.form->Timer1Timer();
  EXPECT_FALSE(window.Computing());

  const int id = chain::kValveEndWidthFront;
  const float width = GetDimension(ws, id);
  ASSERT_TRUE(SetDimension(ws, id, width + 0.05f));
  ws.dynamic.EditModified = true;  // as a field's edit leaves it
  ASSERT_TRUE(RecordUndo(ws.dynamic, id, width, width + 0.05f, "Valve End Width"));
  p.form->Timer1Timer();
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_TRUE(window.Computing());
  ASSERT_TRUE(WaitForTable(window));

  PopUndo(ws);
  ASSERT_EQ(GetDimension(ws, id), width);
  p.form->Timer1Timer();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(window.Computing());
  ASSERT_TRUE(WaitForTable(window));
  const double atWidth = RightFrontCutoff(window);

  Workspace other(*p.gear);
  StartUp(other);
  ASSERT_TRUE(SetDimension(other, id, width + 0.1f));
  ApplyDataFile(CaptureDataFile(other), ws);
  p.form->Timer1Timer();
  EXPECT_TRUE(window.Computing());
  ASSERT_TRUE(WaitForTable(window));
  EXPECT_LT(RightFrontCutoff(window), atWidth);  // more lap, earlier cut-off
}

}  // namespace
}  // namespace gearsim
