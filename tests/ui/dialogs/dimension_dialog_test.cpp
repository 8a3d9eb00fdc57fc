// The frame and cylinder dimension dialogs as a user drives them: typing, leaving fields, Enter,
// the two-step reset and "Close", in both programs.
#include "ui/dialogs/dimension_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

#include "controls/display_settings.h"
#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/dynamic_variables.h"
#include "model/workspace.h"
#include "support/gear_at_start.h"
#include "support/qt_test_app.h"
#include "ui/main/window_placement.h"

namespace gearsim {
namespace {

QApplication& App() { return testing::TestApp(); }

struct Session : testing::GearAtStart {
  std::unique_ptr<TDimensionDialog> dialog;

  Session(std::string_view key, DimensionDialogKind kind) : GearAtStart(key) {
    App();
    dialog = std::make_unique<TDimensionDialog>(*ws, kind);
    Open();
  }
  void Open() {
    dialog->show();
    // The offscreen platform does not always hand a shown window the activation again.
    QApplication::setActiveWindow(dialog.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }
  QLineEdit* Field(int id) {
    QLineEdit* e = dialog->FieldEdit(id);
    EXPECT_NE(e, nullptr) << id;
    return e;
  }
  // Clicks into the field, replaces its text key by key and leaves it with Tab.
  void Retype(int id, const char* keys) {
    QLineEdit* e = Field(id);
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, keys);
    QTest::keyClick(e, Qt::Key_Tab);
  }
  const DynamicVariableState& dv() const { return ws->dynamic; }
};

bool HasCaption(const QDialog& d, const QString& text) {
  for (const QLabel* l : d.findChildren<QLabel*>())
    if (l->text() == text) return true;
  return false;
}

// A click into a figure selects all of it, so that typing replaces it ("9.5" typed into "9.250"
// is 9.5, not 9.29550); a field reached by Tab is selected too; Ctrl+A selects all again; the
// key rule still drops what may not be typed.
TEST(DimensionDialog, FieldsSelectTheirFigureOnFocus) {
  for (const char* key : {"corvane", "halvorn"}) {
    SCOPED_TRACE(key);
    Session s(key, DimensionDialogKind::Frame);
    const auto& dims = s.gear->FrameDimensions();
    QLineEdit* e = s.Field(dims[0].id);
    ASSERT_FALSE(e->text().isEmpty());
    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(e->width() / 2, e->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_TRUE(e->hasFocus());
    EXPECT_EQ(e->selectedText(), e->text());
    QTest::keyClicks(e, "9.5x");
    EXPECT_EQ(e->text(), "9.5");
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(e->selectedText(), "9.5");
    QTest::keyClicks(e, "7");
    EXPECT_EQ(e->text(), "7");

    QLineEdit* next = s.Field(dims[1].id);
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(next->selectedText(), next->text());
    EXPECT_FALSE(next->text().isEmpty());
  }
}

TEST(DimensionDialog, LaysOutEachGridWithItsCaptionsAndSmallButtons) {
  struct Case {
    const char* program;
    DimensionDialogKind kind;
    int fields;
    QString title, reset, caption;
    QSize client;
  };
  for (const Case& c : {Case{"corvane",
                             DimensionDialogKind::Frame,
                             55,
                             "Frame Dimensions",
                             "ResetFrameDim",
                             "Reverse Arm to Cent  Norm",
                             {576, 298}},
                        Case{"corvane",
                             DimensionDialogKind::Cylinder,
                             19,
                             "Cylinder Dimensions",
                             "ResetCylDim",
                             "R/L Cylinder Angle        Deg",
                             {386, 178}},
                        Case{"halvorn",
                             DimensionDialogKind::Frame,
                             29,
                             "Frame Dimensions",
                             "ResetFrameDim",
                             "Link                          Radius",
                             {386, 248}},
                        Case{"halvorn",
                             DimensionDialogKind::Cylinder,
                             32,
                             "Cylinder Dimensions",
                             "ResetCylDim",
                             "** Calculated Value",
                             {386, 265}}}) {
    SCOPED_TRACE(c.program);
    Session s(c.program, c.kind);
    EXPECT_EQ(s.dialog->windowTitle(), c.title);
    EXPECT_EQ(s.dialog->size(), c.client);
    EXPECT_EQ(s.dialog->ResetButton()->text(), c.reset);
    EXPECT_TRUE(HasCaption(*s.dialog, c.caption));
    EXPECT_TRUE(HasCaption(*s.dialog, "To Select Dynamic Variable, ClickDimension in GrayArea"));
    EXPECT_EQ(s.dialog->findChildren<QLineEdit*>().size(), c.fields);
    // "Close" has the focus on opening; every small button is there, enabled.
    EXPECT_EQ(QApplication::focusWidget(), s.dialog->CloseButton());
    for (QPushButton* b : s.dialog->findChildren<QPushButton*>()) {
      if (b->objectName().startsWith("SmallButton")) {
        EXPECT_TRUE(b->isEnabled());
      }
    }
  }
}

// With the large font the whole dialog grows by its factors: every caption stays level with
// its field, and both start where the factors put them.
TEST(DimensionDialog, LargeFontScalesTheGridWithItsCaptions) {
  for (const char* program : {"corvane", "halvorn"}) {
    for (DimensionDialogKind kind : {DimensionDialogKind::Frame, DimensionDialogKind::Cylinder}) {
      SCOPED_TRACE(program);
      Session s(program, kind);
      const QSize normal = s.dialog->size();
      std::vector<std::pair<QLabel*, QLineEdit*>> rows;
      s.dialog->hide();
      SetFontScale(s.ws->display, true);
      s.Open();
      EXPECT_EQ(s.dialog->width(), std::lround(normal.width() * 1.27));
      EXPECT_EQ(s.dialog->height(), std::lround(normal.height() * 1.22));
      for (QLineEdit* e : s.dialog->findChildren<QLineEdit*>()) {
        // The caption beside a field: the label whose top is nearest on the field's left.
        const QLabel* caption = nullptr;
        for (const QLabel* l : s.dialog->findChildren<QLabel*>())
          if (l->geometry().right() < e->x() && std::abs(l->y() - e->y()) <= 1 &&
              (caption == nullptr || l->x() > caption->x()))
            caption = l;
        ASSERT_NE(caption, nullptr) << e->objectName().toStdString();
        EXPECT_EQ(caption->y(), e->y()) << caption->text().toStdString();
        EXPECT_GE(e->x() - caption->geometry().right(), 1);
        EXPECT_NEAR(e->height(), 13 * 1.22, 1);
        EXPECT_EQ(caption->font().pixelSize(), 13);  // 11 * 1.22
      }
      // Back to the small font: the design layout again.
      s.dialog->hide();
      SetFontScale(s.ws->display, false);
      s.Open();
      EXPECT_EQ(s.dialog->size(), normal);
    }
  }
}

TEST(DimensionDialog, OpensBesideTheWindowItEditsWhereTheScreenHasRoom) {
  const QRect screen(0, 0, 1600, 1200);
  const QSize dialog(580, 320);
  struct Case {
    QRect window;
    std::optional<QPoint> at;
  };
  // clang-format off
  const Case cases[] = {
      {{100, 100, 800, 600},  QPoint(900, 100)},   // room on the right
      {{900, 100, 600, 600},  QPoint(320, 100)},   // else on the left
      {{200, 0, 1300, 700},   QPoint(200, 700)},   // else below
      {{200, 500, 1300, 700}, QPoint(200, 180)},   // else above
      {{0, 0, 1600, 1200},    std::nullopt},        // nowhere: the toolkit decides
      {{100, 1000, 800, 150}, QPoint(900, 880)},   // moved up into the screen
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(PlaceBeside(c.window, dialog, screen), c.at);
  // No room on any side: where it covers least of the window, on the screen (above, here).
  EXPECT_EQ(PlaceLeastOver({300, 300, 1000, 700}, dialog, screen), QPoint(300, 0));

  // A dialog the user moved opens there again.
  App();
  const std::unique_ptr<GearModel> gear = MakeGear("corvane");
  Workspace ws(*gear);
  StartUp(ws);
  QWidget main;
  main.setGeometry(10, 10, 100, 80);
  main.show();
  TDimensionDialog d(ws, DimensionDialogKind::Cylinder, &main);
  d.show();
  EXPECT_GE(d.pos().x(), main.frameGeometry().right());
  d.move(37, 41);
  d.hide();
  d.show();
  EXPECT_EQ(d.pos(), QPoint(37, 41));
  // The large font grows the dialog and the main window: it is placed beside the window again,
  // wholly on the screen.
  d.hide();
  SetFontScale(ws.display, true);
  d.show();
  EXPECT_GE(d.pos().x(), main.frameGeometry().right());
  EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry()));
  // Moved half off the screen by the user, it comes back onto it at the next opening.
  d.move(d.screen()->availableGeometry().right() - 20, 41);
  d.hide();
  d.show();
  EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry()));
}

TEST(DimensionDialog, FieldsShowThreeDecimalsAndSmallButtonsTheirGraphicIds) {
  Session s("corvane", DimensionDialogKind::Cylinder);
  using namespace chain;
  EXPECT_EQ(s.Field(kCylBoreLength)->text(),
            QString::number(GetDimension(*s.ws, kCylBoreLength), 'f', 3));
  EXPECT_EQ(s.dialog->SmallButton(kValveBorePortWidthRear)->objectName(), "SmallButton115");
  // The button asks for its graphic.
  QSignalSpy graphic(s.dialog.get(), &TDimensionDialog::graphicRequested);
  QTest::mouseClick(s.dialog->SmallButton(kValveBorePortWidthRear), Qt::LeftButton);
  ASSERT_EQ(graphic.count(), 1);
  EXPECT_EQ(graphic.at(0).at(0).toInt(), kValveBorePortWidthRear);
  // The two-line captions of the rocker pivot keep their button on the first line.
  Session f("corvane", DimensionDialogKind::Frame);
  EXPECT_EQ(f.dialog->SmallButton(kValveRockerPivVert)->y() + 13,
            f.Field(kValveRockerPivVert)->y());
  EXPECT_TRUE(HasCaption(*f.dialog, "    from Ctr Ctr of Valve Bore"));
  // A value longer than its field shows its start, on opening and after it was typed.
  SetDimension(*f.ws, kLeftGearVertOffset, 1234567);
  f.dialog->hide();
  f.Open();
  EXPECT_TRUE(f.Field(kLeftGearVertOffset)->text().startsWith("1234567"));
  EXPECT_EQ(f.Field(kLeftGearVertOffset)->cursorPosition(), 0);
  f.Retype(kLeftGearVertOffset, "7654321.5");
  EXPECT_EQ(f.Field(kLeftGearVertOffset)->cursorPosition(), 0);
}

TEST(DimensionDialog, TypingFiltersKeysAndLeavingCommitsOneUndoEntry) {
  Session s("corvane", DimensionDialogKind::Frame);
  using chain::kDriverDia;
  SetDimension(*s.ws, kDriverDia, 72);
  s.dialog->hide();
  s.Open();  // activation shows the new value
  EXPECT_EQ(s.Field(kDriverDia)->text(), "72.000");

  s.Retype(kDriverDia,
           "-8x0.-5.5");  // the letter, the second minus and the second point are dropped
  EXPECT_EQ(s.Field(kDriverDia)->text(), "-80.55");
  EXPECT_FLOAT_EQ(GetDimension(*s.ws, kDriverDia), -80.55f);
  ASSERT_EQ(s.dv().UndoCount, 1);
  EXPECT_EQ(s.dv().UndoStack[1].VariableId, kDriverDia);
  EXPECT_FLOAT_EQ(s.dv().UndoStack[1].oldValue, 72);
  EXPECT_EQ(s.dv().UndoStack[1].label, "Driver Dia");
  EXPECT_EQ(s.dv().DynamicVariables[1].VariableId, kDriverDia);
}

// A text may enter a field only key by key through the filter: a paste or a drop would change
// the dimension without marking the field as typed, so without an undo entry.
TEST(DimensionDialog, FieldsRefusePastedAndDroppedText) {
  Session s("corvane", DimensionDialogKind::Cylinder);
  QApplication::clipboard()->setText("9.5");
  QLineEdit* e = s.Field(chain::kCylBoreLength);
  const QString shown = e->text();
  EXPECT_FALSE(e->acceptDrops());
  e->setFocus(Qt::MouseFocusReason);
  e->end(false);
  QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e->text(), shown);
  EXPECT_FALSE(s.dv().EditModified);
}

TEST(DimensionDialog, TabbingThroughAGrayFieldSelectsItWithoutAnUndoEntry) {
  Session s("halvorn", DimensionDialogKind::Frame);
  s.Field(conjugated::kRadiusRodLength)->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(s.Field(conjugated::kRadiusRodLength), Qt::Key_Tab);
  EXPECT_EQ(s.dv().DynamicVariables[1].VariableId, conjugated::kRadiusRodLength);
  EXPECT_EQ(s.dv().DynamicVariables[1].label, "Radius Rod Length");
  EXPECT_EQ(s.dv().UndoCount, 0);
}

TEST(DimensionDialog, EnterCommitsAndMovesTheFocusToClose) {
  Session s("corvane", DimensionDialogKind::Cylinder);
  using chain::kCylBoreLength;
  QLineEdit* e = s.Field(kCylBoreLength);
  e->setFocus(Qt::MouseFocusReason);
  e->selectAll();
  QTest::keyClicks(e, "4.5");
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), s.dialog->CloseButton());
  EXPECT_TRUE(s.dialog->isVisible());
  EXPECT_FLOAT_EQ(GetDimension(*s.ws, kCylBoreLength), 4.5f);
  EXPECT_EQ(s.dv().UndoStack[1].VariableId, kCylBoreLength);
  EXPECT_EQ(s.dv().DynamicVariables[1].VariableId, kCylBoreLength);
}

TEST(DimensionDialog, MaxFieldSetsTheReverseArmBarRange) {
  Session s("corvane", DimensionDialogKind::Frame);
  const float norm = 0.4f;  // the bar reaches a thousand steps a unit of it either side
  SetDimension(*s.ws, chain::kRevArmToCentNorm, norm);
  QSignalSpy range(s.dialog.get(), &TDimensionDialog::revArmRangeChanged);
  s.Retype(chain::kRevArmToCentMax, "0.3");
  ASSERT_EQ(range.count(), 1);
  EXPECT_EQ(range.at(0).at(0).toInt(), -400);
  EXPECT_EQ(range.at(0).at(1).toInt(), 400);
  EXPECT_FLOAT_EQ(GetDimension(*s.ws, chain::kRevArmToCentMax), norm);
  EXPECT_EQ(s.dv().UndoCount, 0);
}

TEST(DimensionDialog, ResetRunsOnMouseDownAndAgainWithTheStackOnTheClick) {
  for (auto [key, stroke] : {std::pair<const char*, int>{"corvane", chain::kStroke},
                             std::pair<const char*, int>{"halvorn", conjugated::kStroke}}) {
    SCOPED_TRACE(key);
    Session s(key, DimensionDialogKind::Frame);
    const float before = GetDimension(*s.ws, stroke);
    const QString shown = s.Field(stroke)->text();
    QSignalSpy range(s.dialog.get(), &TDimensionDialog::revArmRangeChanged);
    s.Retype(stroke, "5");
    ASSERT_EQ(s.dv().UndoCount, 1);
    ASSERT_NE(GetDimension(*s.ws, stroke), before);
    QPushButton* reset = s.dialog->ResetButton();

    QTest::mousePress(reset, Qt::LeftButton);
    EXPECT_FLOAT_EQ(GetDimension(*s.ws, stroke), before);
    EXPECT_EQ(s.Field(stroke)->text(), shown);
    EXPECT_TRUE(SlotIsPlaceholder(s.dv(), 1));
    EXPECT_EQ(s.dv().UndoCount, 1);
    EXPECT_EQ(range.count(), 1);

    QTest::mouseRelease(reset, Qt::LeftButton);
    EXPECT_EQ(s.dv().UndoCount, 0);
    EXPECT_FALSE(s.dv().UndoEnabled(DynamicWindow::Main));
    EXPECT_EQ(range.count(), 2);
  }
}

TEST(DimensionDialog, KeyboardResetRunsOnceInFull) {
  Session s("corvane", DimensionDialogKind::Cylinder);
  const float port = GetDimension(*s.ws, chain::kCylPort);
  QSignalSpy range(s.dialog.get(), &TDimensionDialog::revArmRangeChanged);
  s.Retype(chain::kCylPort, "3");
  ASSERT_NE(GetDimension(*s.ws, chain::kCylPort), port);
  s.dialog->ResetButton()->setFocus();
  QTest::keyClick(s.dialog->ResetButton(), Qt::Key_Space);
  EXPECT_FLOAT_EQ(GetDimension(*s.ws, chain::kCylPort), port);
  EXPECT_EQ(s.dv().UndoCount, 0);
  EXPECT_EQ(range.count(), 0);  // the cylinder reset leaves the reverse-arm bar alone
}

TEST(DimensionDialog, CloseRecomputesMidGearInBothPrograms) {
  for (auto [key, id] : {std::pair<const char*, int>{"corvane", chain::kRadiusRod},
                         std::pair<const char*, int>{"halvorn", conjugated::kRadiusRodLength}}) {
    SCOPED_TRACE(key);
    Session s(key, DimensionDialogKind::Frame);
    QSignalSpy closed(s.dialog.get(), &TDimensionDialog::closedAtMidGear);
    const float centre = s.ws->run.RevArmCentre;
    s.Retype(id, "2.5");
    EXPECT_EQ(s.ws->run.RevArmCentre, centre);  // stale until Close
    QTest::mouseClick(s.dialog->CloseButton(), Qt::LeftButton);
    EXPECT_NE(s.ws->run.RevArmCentre, centre);
    EXPECT_EQ(s.ws->run.RevArmPos, s.ws->run.RevArmCentre);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(s.dialog->isVisible());
    EXPECT_EQ(s.dialog->result(), QDialog::Accepted);
  }
}

TEST(DimensionDialog, ClosingByTheWindowKeepsWhatWasTyped) {
  Session s("halvorn", DimensionDialogKind::Cylinder);
  QSignalSpy closed(s.dialog.get(), &TDimensionDialog::closedAtMidGear);
  QLineEdit* e = s.Field(conjugated::kCylBoreLength);
  e->setFocus(Qt::MouseFocusReason);
  e->selectAll();
  QTest::keyClicks(e, "4.4");
  s.dialog->close();
  EXPECT_FALSE(s.dialog->isVisible());
  EXPECT_FLOAT_EQ(GetDimension(*s.ws, conjugated::kCylBoreLength), 4.4f);
  EXPECT_EQ(s.dv().UndoCount, 1);
  EXPECT_EQ(closed.count(), 0);  // only "Close" recomputes mid gear
}

TEST(DimensionDialog, CalculatedFieldsTakeNoInputAndRefreshOnActivation) {
  Session s("halvorn", DimensionDialogKind::Cylinder);
  QLineEdit* lever = s.Field(130);
  EXPECT_TRUE(lever->isReadOnly());
  const QString shown = lever->text();
  lever->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(lever, "99");
  QTest::keyClick(lever, Qt::Key_Tab);
  EXPECT_EQ(lever->text(), shown);
  EXPECT_EQ(s.dv().UndoCount, 0);

  s.Retype(conjugated::kLeftValveToCentValve,
           "5");  // the 1:1 lever is half the left-to-centre valve distance
  EXPECT_EQ(lever->text(), shown);
  s.dialog->hide();
  s.Open();
  EXPECT_EQ(lever->text(), "2.500");
}

TEST(DimensionDialog, AnImpossibleLinkageIsAcceptedAndReportedByTheSolver) {
  Session s("corvane", DimensionDialogKind::Frame);
  const DimensionSet before = s.ws->dims;
  s.Retype(chain::kRadiusRod, "0.01");  // a radius rod far too short to reach the link
  SolveAndMap(*s.ws);
  EXPECT_TRUE(s.ws->run.ErrorFlag);
  EXPECT_FLOAT_EQ(GetDimension(*s.ws, chain::kRadiusRod), 0.01f);
  DimensionSet expected = before;
  expected[chain::kRadiusRod] = 0.01f;
  EXPECT_EQ(s.ws->dims.value, expected.value);
  QTest::mouseClick(s.dialog->CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(s.dialog->isVisible());
}

}  // namespace
}  // namespace gearsim
