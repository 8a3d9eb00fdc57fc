// The measuring tools wired into a real main window: presses on the drawing place the reference
// points and pick pivots, the lines window lays an absolute and an anchored line through its
// widgets, the reference points dialog, and the pivot data table with the system clipboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "controls/measuring_controls.h"
#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "render/measuring_drawing.h"
#include "support/qt_test_app.h"
#include "ui/canvas/qt_canvas.h"
#include "ui/main/main_form.h"
#include "ui/overlays/data_table.h"
#include "ui/overlays/draw_lines.h"
#include "ui/overlays/overlay_commands.h"
#include "ui/overlays/ref_points_dialog.h"

namespace gearsim {
namespace {

using C = StripControl;

struct Program {
  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;
  std::unique_ptr<TMainForm> form;
  OverlayWindows windows{};

  explicit Program(const char* key) : gear(MakeGear(key)) {
    testing::TestApp();
    ws = std::make_unique<Workspace>(*gear);
    StartUp(*ws);
    form = std::make_unique<TMainForm>(*ws);
    windows = WireOverlayCommands(*form, *ws);
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Controls().run.RunClick();  // stopped, so that the pivots stay where they are
    form->SyncControls();
    form->Timer1Timer();
  }
  // One animation frame: the control strip's widgets follow what the presses changed.
  void Frame() { form->Timer1Timer(); }
  void Press(Qt::MouseButton b, int x, int y) {
    QTest::mouseClick(form->FrameWidget(), b, Qt::NoModifier, QPoint(x, y));
  }
  ScreenPoint PivotOnScreen(int p) const {
    return MapToScreen(ws->view.current, ws->pivots.H[static_cast<std::size_t>(p)],
                       ws->pivots.V[static_cast<std::size_t>(p)]);
  }
  // Runs `inside` in the event loop of the next modal dialog `d`.
  static void WhenShown(QDialog* d, std::function<void()> inside) {
    QTimer::singleShot(0, d, [d, inside = std::move(inside)] {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
      QCoreApplication::processEvents();
      inside();
      if (d->isVisible()) d->reject();
    });
  }
  static void Choose(QButtonGroup* g, int id) { QTest::mouseClick(g->button(id), Qt::LeftButton); }
};

class BothGears : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Gears, BothGears, ::testing::Values("corvane", "halvorn"));

// Both gears number the right crank pin and crosshead alike, so one pick serves both.
constexpr int kCrankPin = chain::kRightCrankPin;
constexpr int kCrosshead = chain::kRightCrosshead;
static_assert(kCrankPin == conjugated::kRightCrankPin && kCrosshead == conjugated::kRightCrosshead);

TEST_P(BothGears, PressesPlaceThePointsAndLayAbsoluteAndAnchoredLines) {
  Program p(GetParam());
  p.form->Command(MainCommand::ReferPoints)->trigger();
  EXPECT_TRUE(p.ws->measure.RefPtsOn);
  EXPECT_TRUE(p.form->Bar(C::SBRef1Horz)->isVisibleTo(p.form.get()));
  EXPECT_TRUE(p.form->Command(MainCommand::DrawLinesCircles)->isEnabled());
  p.Press(Qt::LeftButton, 300, 300);
  p.Press(Qt::RightButton, 400, 250);
  const ModelPoint a = MapToModel(p.ws->view.current, 300, 300);
  EXPECT_FLOAT_EQ(p.ws->pivots.H[kRefPoint1], static_cast<float>(a.h));
  p.Frame();
  EXPECT_TRUE(p.form->Button(C::RefPt1Zero)->isEnabled());
  EXPECT_TRUE(p.form->Button(C::RefPt2Zero)->isEnabled());

  // An absolute black line between the two points.
  TDrawLines* lines = p.windows.lines;
  Program::WhenShown(lines, [lines] {
    Program::Choose(lines->TypeGroup(), 0);
    Program::Choose(lines->ColourGroup(), 0);
    Program::Choose(lines->ReferenceGroup(), 0);
    ASSERT_TRUE(lines->DrawCloseButton()->isEnabled());
    QTest::mouseClick(lines->DrawCloseButton(), Qt::LeftButton);
  });
  p.form->Command(MainCommand::DrawLinesCircles)->trigger();
  EXPECT_EQ(p.ws->overlay.Entry(1).Kind, 0);
  EXPECT_EQ(lines->RowText(1, 0)->text(), "Line");
  EXPECT_EQ(p.ws->overlay.CurrentEntry, 2);

  // A red line on the crank pin: the window closes for the pick, a press near the pivot reopens it.
  Program::WhenShown(lines, [lines] {
    Program::Choose(lines->TypeGroup(), 0);
    Program::Choose(lines->ColourGroup(), 1);
    Program::Choose(lines->ReferenceGroup(), 1);
  });
  p.form->Command(MainCommand::DrawLinesCircles)->trigger();
  EXPECT_FALSE(lines->isVisible());
  EXPECT_TRUE(p.ws->lines.PickPivotPending);
  const ScreenPoint pin = p.PivotOnScreen(kCrankPin);
  Program::WhenShown(lines, [lines] {
    EXPECT_EQ(lines->RowText(2, 2)->text(), "Pivot1");
    QTest::mouseClick(lines->DrawCloseButton(), Qt::LeftButton);
  });
  p.Press(Qt::LeftButton, pin.x + 1, pin.y);
  const OverlayEntry& e = p.ws->overlay.Entry(2);
  EXPECT_EQ(e.Reference, 1);
  EXPECT_EQ(e.Colour, 255);
  EXPECT_EQ(e.RefPivot1Index, kCrankPin);
  EXPECT_FALSE(p.ws->lines.PickPivotPending);
  // Typed numbers go into the entry when the field is left.
  Program::WhenShown(lines, [lines] {
    QLineEdit* f = lines->RowField(2, 4);
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, "2.5x");  // the letter is dropped
    lines->CloseButton()->setFocus();
    EXPECT_EQ(f->text(), "2.5");
    QTest::mouseClick(lines->CloseButton(), Qt::LeftButton);
  });
  p.form->Command(MainCommand::DrawLinesCircles)->trigger();
  EXPECT_EQ(e.Point2Horz, 2.5f);
  // The frame draws the red line, over the black one, from where point 1 was at the choice.
  p.form->Timer1Timer();
  EXPECT_EQ(p.form->Frame().pixelColor(300, 300), QColor(255, 0, 0));
}

// Counts the openings of the lines window. Each opening runs the step given for it, if any, in
// the window's own event loop and then ends the window, so that an opening nobody expected is
// counted instead of waiting for a click forever.
class LinesOpenings final : public QObject {
 public:
  explicit LinesOpenings(TDrawLines* lines) : lines_(lines) { lines->installEventFilter(this); }
  int count = 0;
  std::function<void()> next;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == lines_ && event->type() == QEvent::Show) {
      ++count;
      QTimer::singleShot(0, lines_, [lines = lines_, step = std::exchange(next, {})] {
        QCoreApplication::processEvents();
        if (step) step();
        if (lines->isVisible()) lines->accept();
      });
    }
    return false;
  }

 private:
  TDrawLines* lines_;
};

// A two-pivot pick: the window comes back only after a left press and then a right one, both
// made after it closed; after "Draw Close", and after Escape, presses are ordinary presses.
TEST_P(BothGears, TwoPivotPickReopensOnlyAfterBothPresses) {
  Program p(GetParam());
  p.form->Command(MainCommand::ReferPoints)->trigger();
  p.Press(Qt::LeftButton, 300, 300);  // a left press before the choice does not count
  p.Press(Qt::RightButton, 400, 250);
  TDrawLines* lines = p.windows.lines;
  LinesOpenings opened(lines);
  opened.next = [lines] {
    Program::Choose(lines->TypeGroup(), 0);
    Program::Choose(lines->ColourGroup(), 2);
    Program::Choose(lines->ReferenceGroup(), 3);
  };
  p.form->Command(MainCommand::DrawLinesCircles)->trigger();
  ASSERT_EQ(opened.count, 1);
  EXPECT_TRUE(p.ws->lines.PickPivotPending);
  const ScreenPoint pin1 = p.PivotOnScreen(kCrankPin);
  const ScreenPoint pin2 = p.PivotOnScreen(kCrosshead);
  p.Press(Qt::RightButton, pin2.x, pin2.y);
  EXPECT_EQ(opened.count, 1) << "a right press before the first pick";
  p.Press(Qt::LeftButton, pin1.x, pin1.y);
  EXPECT_EQ(opened.count, 1) << "the first pick";
  opened.next = [lines] {
    EXPECT_EQ(lines->RowText(1, 2)->text(), "Piv1/P2");
    QTest::mouseClick(lines->DrawCloseButton(), Qt::LeftButton);
  };
  p.Press(Qt::RightButton, pin2.x, pin2.y);
  EXPECT_EQ(opened.count, 2) << "the second pick";
  const OverlayEntry& e = p.ws->overlay.Entry(1);
  EXPECT_EQ(e.Reference, 3);
  EXPECT_EQ(e.RefPivot1Index, kCrankPin);
  EXPECT_EQ(e.RefPivot2Index, kCrosshead);
  EXPECT_EQ(p.ws->overlay.CurrentEntry, 2);
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::LeftButton})
    p.Press(b, pin1.x, pin1.y);
  EXPECT_EQ(opened.count, 2) << "after Draw Close";

  // Choices left standing when Escape ends the window wait for nothing.
  opened.next = [lines] {
    Program::Choose(lines->TypeGroup(), 0);
    Program::Choose(lines->ColourGroup(), 1);
    Program::Choose(lines->ReferenceGroup(), 0);
    QTest::keyClick(lines, Qt::Key_Escape);
  };
  p.form->Command(MainCommand::DrawLinesCircles)->trigger();
  EXPECT_EQ(opened.count, 3);
  p.Press(Qt::LeftButton, pin1.x, pin1.y);
  EXPECT_EQ(opened.count, 3) << "after Escape";
  EXPECT_EQ(p.ws->lines.TypeChoice, kNoChoice);
}

TEST_P(BothGears, PivotSlotsAndTheDataTableOnTheClipboard) {
  Program p(GetParam());
  p.form->Command(MainCommand::PivotData)->trigger();
  EXPECT_TRUE(p.ws->measure.RefPtsOn);  // they come on with pivot data
  EXPECT_TRUE(p.form->Button(C::DataTableBut)->isVisibleTo(p.form.get()));
  const ScreenPoint pin = p.PivotOnScreen(kCrankPin);
  p.Press(Qt::LeftButton, 10, 156);  // row 1
  p.Press(Qt::LeftButton, pin.x, pin.y);
  EXPECT_EQ(p.ws->pivotSlots.Slot(1).PivotIndex, kCrankPin);

  TDataTable* table = p.windows.dataTable;
  const float angle = p.ws->run.DriverAngle;
  Program::WhenShown(table, [table] {
    const QStringList lines = table->Text()->toPlainText().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 4 + 37);
    EXPECT_TRUE(lines[0].startsWith("Pivot Data   Nominal     "));
    // The figures stand in straight columns: every character is as wide as a digit.
    const QFontMetrics fm(table->Text()->font());
    EXPECT_TRUE(QFontInfo(table->Text()->font()).fixedPitch());
    for (const QString& line : {lines[0], lines[40]})
      EXPECT_EQ(fm.horizontalAdvance(line), fm.horizontalAdvance(QString(line.size(), '0')));
    EXPECT_FALSE(table->CopyAction()->isEnabled());
    table->SelectAllAction()->trigger();
    EXPECT_FALSE(table->SelectAllAction()->isEnabled());
    EXPECT_TRUE(table->CopyAction()->isEnabled());
    table->CopyAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), table->Text()->toPlainText());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(lines[40]));
    table->CloseAction()->trigger();
  });
  QTest::mouseClick(p.form->Button(C::DataTableBut), Qt::LeftButton);
  EXPECT_EQ(p.ws->run.DriverAngle, angle);
}

TEST(RefPointsDialog, OkTakesTheFieldsAndCancelTurnsThePointsOff) {
  Program p("corvane");
  TRefPnts* d = p.windows.refPoints;
  Program::WhenShown(d, [d] {
    EXPECT_EQ(d->Field(0)->text(), "0.000");
    d->Field(1)->clear();
    QTest::keyClicks(d->Field(1), "-3.2.5");  // one "." only
    EXPECT_EQ(d->Field(1)->text(), "-3.25");
    QTest::mouseClick(d->OkButton(), Qt::LeftButton);
  });
  p.form->Command(MainCommand::SetRefPoints)->trigger();
  EXPECT_EQ(p.ws->pivots.H[kRefPoint1], -3.25f);
  EXPECT_TRUE(p.ws->measure.RefPtsOn);
  EXPECT_TRUE(p.form->Button(C::RefPt1Zero)->isEnabled());
  EXPECT_TRUE(p.form->Button(C::RefPt1)->isEnabled());
  Program::WhenShown(d, [d] { QTest::mouseClick(d->CancelButton(), Qt::LeftButton); });
  p.form->Command(MainCommand::SetRefPoints)->trigger();
  EXPECT_FALSE(p.ws->measure.RefPtsOn);
  EXPECT_FALSE(p.form->Button(C::RefPt1)->isEnabled());
  EXPECT_EQ(p.ws->pivots.H[kRefPoint1], -3.25f);
}

}  // namespace
}  // namespace gearsim

namespace gearsim {
namespace {

// The largest circles the overlay still draws, with the wide pen, on the real canvas: a box of
// almost a million pixels whose right edge crosses the frame is traced like any other circle.
TEST(LinesOverlayOnTheFrame, LargestCirclesWithTheWidePenDraw) {
  testing::TestApp();
  auto gear = MakeGear("corvane");
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  ws->display.LineWidth = 2;
  const ViewTransform& v = ws->view.current;
  constexpr double kRadiusPixels = 500000;
  constexpr double kRightEdge = 640;
  ASSERT_LT(2 * kRadiusPixels + kRightEdge, kOverlayCircleLimit);
  for (int k = 1; k <= kOverlayEntryCount; ++k) {
    OverlayEntry& e = ws->overlay.Entry(k);
    e.Kind = 1;
    e.Reference = 0;
    e.Colour = 255;
    e.Point2Horz = static_cast<float>(kRadiusPixels / v.ViewScale);
    e.Point1Horz =
        static_cast<float>((kRightEdge + k - v.ViewXOffset) / v.ViewScale) - e.Point2Horz;
  }
  QImage frame = QtCanvas::NewFrameImage(1280, 1024, QImage::Format_RGB32);
  {
    QtCanvas canvas(frame);
    canvas.SetPenWidth(ws->display.LineWidth);
    DrawLinesOverlay(*ws, canvas);
  }
  int red = 0;
  for (int x = 600; x < 680; ++x)
    if (frame.pixelColor(x, 350) == QColor(255, 0, 0)) ++red;
  EXPECT_GT(red, 0);  // the edges cross the frame near x = 640
}

}  // namespace
}  // namespace gearsim
