// The main window of both programs on the offscreen platform: the menus and tool bar built from
// the tables, disabled commands until wired, widgets forwarding to the control rules, the tick,
// and the run-setting dialogs' windows.
#include "ui/main/main_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "gears/gear_catalog.h"
#include "model/presentation.h"
#include "render/steam_random.h"
#include "support/qt_test_app.h"
#include "ui/canvas/qt_canvas.h"
#include "ui/main/run_setting_dialogs.h"

namespace gearsim {
namespace {

using C = StripControl;

QApplication& App() { return testing::TestApp(); }

struct Program {
  explicit Program(std::string_view key) : gear(MakeGear(key)), ws(*gear) {
    App();
    StartUp(ws);
    form = std::make_unique<TMainForm>(ws);
    form->Stop();  // ticks are run by hand
  }
  std::unique_ptr<GearModel> gear;
  Workspace ws;
  std::unique_ptr<TMainForm> form;
};

QStringList MenuBarTitles(QMainWindow& w) {
  QStringList titles;
  for (QAction* a : w.menuBar()->actions())
    if (a->isVisible()) titles << a->text();
  return titles;
}

TEST(MainForm, MenuBarOfEachGear) {
  Program corvane("corvane");
  EXPECT_EQ(MenuBarTitles(*corvane.form),
            (QStringList{"&File", "&SetUp", "&EditDimen", "&ReferPoints", "&DrawLinesCircles",
                         "Pi&votData", "D&ynamicVari", "Draw&Graphs", "&Help      ", " L Cyl",
                         "C Cyl", "R Cyl"}));
  Program halvorn("halvorn");
  EXPECT_EQ(MenuBarTitles(*halvorn.form),
            (QStringList{"&File", "&SetUp", "&EditDimen", "&ReferPoints", "&DrawLinesCircles",
                         "Pi&votData", "D&ynamicVari", "Draw&Graphs", "&Help"}));

  // Menu titles are words; only the error item is a picture.
  for (QAction* a : corvane.form->menuBar()->actions()) {
    if (a != corvane.form->Command(MainCommand::Error)) {
      EXPECT_TRUE(a->icon().isNull());
    }
  }
  // Every title fits in the window's width: none is pushed into the menu bar's overflow.
  for (Program* p : {&corvane, &halvorn}) {
    QMenuBar* bar = p->form->menuBar();
    bar->adjustSize();
    for (QAction* a : bar->actions()) {
      if (!a->isVisible()) continue;
      const QRect r = bar->actionGeometry(a);
      EXPECT_TRUE(r.isValid() && r.right() < 715) << a->text().toStdString();
    }
  }
  // The set-up menu, with its separator, in order.
  QMenu* setUp = corvane.form->menuBar()->actions().at(1)->menu();
  ASSERT_NE(setUp, nullptr);
  QStringList items;
  for (QAction* a : setUp->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, (QStringList{"Set&RevArmPos", "Set&DriverAng", "Set&StepAng", "SetRef&Points",
                                "-", "SetLarge&Font", "&CalcCentRevArm", "SetS&teamDisp On",
                                "Set&ErrorBeep Off", "Set&LineWidth 2", "SetScree&nData Off",
                                "SetP&anZoom On"}));
  // The error picture is in the menu bar, hidden at start.
  QAction* error = corvane.form->Command(MainCommand::Error);
  EXPECT_TRUE(corvane.form->menuBar()->actions().contains(error));
  EXPECT_FALSE(error->isVisible());
  EXPECT_FALSE(error->icon().isNull());
  // Shown, it is a picture of its own in the bar, after the cylinder items.
  error->setVisible(true);
  QMenuBar* bar = corvane.form->menuBar();
  bar->adjustSize();
  const QRect place = bar->actionGeometry(error);
  EXPECT_GE(place.width(), 16);
  EXPECT_LT(place.right(), 715);
  const QImage shot = bar->grab(place).toImage();
  const QRgb background = shot.pixel(0, 0);
  bool drawn = false;
  for (int y = 0; y < shot.height() && !drawn; ++y)
    for (int x = 0; x < shot.width() && !drawn; ++x) drawn = shot.pixel(x, y) != background;
  EXPECT_TRUE(drawn) << "the error picture is painted";
}

TEST(MainForm, ToolBarButtonsInOrderWithHintsAndPictures) {
  Program p("halvorn");
  QStringList hints;
  int separators = 0;
  for (QAction* a : p.form->ToolBar()->actions()) {
    if (a->isSeparator()) {
      ++separators;
      continue;
    }
    hints << a->toolTip();
    EXPECT_FALSE(a->icon().isNull()) << a->toolTip().toStdString();
    // Disabled, every picture is gray on its white shadow, dark pictures too.
    const QImage disabled = a->icon().pixmap(16, QIcon::Disabled).toImage();
    int drawn = 0;
    for (int y = 0; y < disabled.height(); ++y) {
      for (int x = 0; x < disabled.width(); ++x) {
        const QRgb px = disabled.pixel(x, y);
        if (qAlpha(px) == 0) continue;
        ++drawn;
        EXPECT_TRUE(px == qRgb(128, 128, 128) || px == qRgb(255, 255, 255))
            << a->toolTip().toStdString() << " at " << x << "," << y;
      }
    }
    EXPECT_GT(drawn, 0) << a->toolTip().toStdString();
    auto* button = qobject_cast<QToolButton*>(p.form->ToolBar()->widgetForAction(a));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width(), 30);
  }
  EXPECT_EQ(separators, 6);
  EXPECT_EQ(hints,
            (QStringList{
                "Open File: Dimensional Data", "Save As: Dimensional Data",
                "Change Frame Dimensions", "Change Cylinder Dimensions",
                "Set Driver Angle to Desired Position", "Set Step Angle to Desired Amount",
                "Set Reverse Arm to Desired Position", "Calculate Mid Gear Position if Necessary",
                "Turn On Steam Display and Sound", "Turn On Reference Points",
                "Draw Lines and Circles", "Turn On Pivot Data", "Turn On Dynamic Variables",
                "View Sine Diagram", "View Oval Diagram", "View Steam Diagram",
                "View Port Events vs Reverse Arm Position", "View Valve Events of All Cylinders"}));
}

TEST(MainForm, CommandsOfOtherPartsStayDisabledUntilWired) {
  Program p("corvane");
  for (MainCommand c :
       {MainCommand::OpenDimensions, MainCommand::FrameDimensions, MainCommand::SineDiagram,
        MainCommand::SetSteam, MainCommand::PivotData, MainCommand::About})
    EXPECT_FALSE(p.form->Command(c)->isEnabled()) << static_cast<int>(c);
  for (MainCommand c : {MainCommand::Exit, MainCommand::SetStepAng, MainCommand::SetLineWidth,
                        MainCommand::SetScreenData, MainCommand::LargeFont, MainCommand::CentCyl,
                        MainCommand::CalcCentRevArm})
    EXPECT_TRUE(p.form->Command(c)->isEnabled()) << static_cast<int>(c);
  // Each tool button is enabled exactly with its menu item.
  for (const CommandInfo& info : kCommands) {
    if (QAction* tool = p.form->ToolButton(info.id)) {
      EXPECT_EQ(tool->isEnabled(), p.form->Command(info.id)->isEnabled()) << info.hint;
    }
  }
  EXPECT_FALSE(p.form->Button(C::RefPt1)->isEnabled());

  int opened = 0;
  p.form->WireCommand(MainCommand::SineDiagram, [&] { ++opened; });
  QAction* sine = p.form->Command(MainCommand::SineDiagram);
  EXPECT_TRUE(sine->isEnabled());
  // The tool button and the menu item are one command.
  EXPECT_TRUE(p.form->ToolButton(MainCommand::SineDiagram)->isEnabled());
  QTest::mouseClick(
      p.form->ToolBar()->widgetForAction(p.form->ToolButton(MainCommand::SineDiagram)),
      Qt::LeftButton);
  sine->trigger();
  EXPECT_EQ(opened, 2);

  // The steam item has its rule built in and only needs to be marked working.
  p.form->WireCommand(MainCommand::SetSteam);
  p.form->Command(MainCommand::SetSteam)->trigger();
  EXPECT_TRUE(p.ws.display.SteamDisplayOn);
  EXPECT_EQ(p.form->Command(MainCommand::SetSteam)->text(), "SetS&teamDisp Off");
}

TEST(MainForm, WidgetsForwardToTheControlRules) {
  Program p("corvane");
  TMainForm& f = *p.form;
  EXPECT_EQ(f.Button(C::Run)->text(), "Stop");
  EXPECT_FALSE(f.Bar(C::SBDrvAng)->isEnabled());
  EXPECT_EQ(f.Bar(C::SBRevArm)->maximum(), f.Controls().strip.State(C::SBRevArm).max);

  QTest::mouseClick(f.Button(C::Run), Qt::LeftButton);
  EXPECT_EQ(f.Button(C::Run)->text(), "Run");
  EXPECT_TRUE(f.Bar(C::SBDrvAng)->isEnabled());
  EXPECT_EQ(p.ws.run.StepAngle, 0);

  // Setting a bar's value from code runs its change handler; a pan bar returns to rest.
  const float x = p.ws.view.current.ViewXOffset;
  f.Bar(C::SBPanHorz)->setValue(10);
  EXPECT_FLOAT_EQ(p.ws.view.current.ViewXOffset, x + 1);
  EXPECT_EQ(f.Bar(C::SBPanHorz)->value(), 0);
  EXPECT_TRUE(f.Button(C::NormVHZ)->isEnabled());

  // A track click on the step bar (12000 - 2760) lands in the band of 2 degrees, which also
  // sets the driver-angle bar's steps.
  f.Bar(C::SBStepAng)->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(f.Bar(C::SBStepAng)->value(), 9240);
  EXPECT_EQ(p.ws.run.SelectedStep, 2);
  EXPECT_EQ(f.Bar(C::SBDrvAng)->singleStep(), 200);
  EXPECT_EQ(f.Bar(C::SBStepAng)->pageStep(), 0) << "page size 0: the thumb keeps its size";
  f.Bar(C::SBDrvAng)->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(f.Bar(C::SBDrvAng)->value(), 1000) << "a track click moves by the LargeChange";
  EXPECT_TRUE(f.Button(C::Step10)->isEnabled());

  f.Bar(C::SBRevArm)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(p.ws.run.direction, Direction::Rev);
  EXPECT_TRUE(f.Button(C::Center)->isEnabled());
  QTest::mouseClick(f.Button(C::Center), Qt::LeftButton);
  EXPECT_EQ(p.ws.run.direction, Direction::Fwd);
  EXPECT_FALSE(f.Button(C::Center)->isEnabled());

  // The mid-gear command recomputes mid gear and then acts as "Cen".
  const float centre = p.ws.run.RevArmCentre;
  QTest::mouseClick(f.Button(C::Fwd), Qt::LeftButton);
  p.ws.run.RevArmCentre = centre + 1;
  QTest::mouseClick(f.ToolBar()->widgetForAction(f.ToolButton(MainCommand::CalcCentRevArm)),
                    Qt::LeftButton);
  EXPECT_EQ(p.ws.run.RevArmCentre, centre);
  EXPECT_EQ(p.ws.run.RevArmPos, centre);
  EXPECT_EQ(f.Bar(C::SBRevArm)->value(), 0);
  EXPECT_FALSE(f.Button(C::Center)->isEnabled());
  EXPECT_TRUE(f.Button(C::Fwd)->isEnabled());
}

TEST(MainForm, ScreenDataSwitchHidesTheStripAndToolBarButNotTheMenus) {
  Program p("halvorn");
  TMainForm& f = *p.form;
  f.show();
  f.Command(MainCommand::SetScreenData)->trigger();
  EXPECT_FALSE(f.ToolBar()->isVisible());
  EXPECT_FALSE(f.Button(C::Run)->isVisible());
  EXPECT_FALSE(f.Bar(C::SBZoom)->isVisible());
  EXPECT_TRUE(f.menuBar()->isVisible());
  EXPECT_EQ(f.Command(MainCommand::SetScreenData)->text(), "SetScree&nData On");
  EXPECT_TRUE(f.Command(MainCommand::SetPanZoom)->isEnabled());
  EXPECT_FALSE(f.Command(MainCommand::SetDriverAng)->isEnabled());
  f.Command(MainCommand::SetPanZoom)->trigger();
  EXPECT_TRUE(f.Bar(C::SBZoom)->isVisible());

  f.Command(MainCommand::SetScreenData)->trigger();
  EXPECT_TRUE(f.ToolBar()->isVisible());
  EXPECT_TRUE(f.Button(C::Run)->isVisible());
  EXPECT_TRUE(f.Command(MainCommand::SetDriverAng)->isEnabled());
  EXPECT_FALSE(f.Command(MainCommand::SetPanZoom)->isEnabled());
  EXPECT_FALSE(f.Command(MainCommand::ReferPoints)->isEnabled()) << "still not wired";
}

TEST(MainForm, TickDrawsTheAngleBeforeTheAdvance) {
  Program p("corvane");
  TMainForm& f = *p.form;
  p.ws.run.DriverAngle = 355;
  f.Timer1Timer();
  EXPECT_EQ(f.Frame().size(), QSize(1280, 1024));
  EXPECT_EQ(p.ws.run.DriverAngle, 5);
  EXPECT_FALSE(f.windowTitle().isEmpty());
  EXPECT_EQ(f.windowTitle().toStdString(), f.Captions().main);

  // A stopped gear is still solved and drawn every tick, into the same buffer, and the frame
  // is the very one drawn on a fresh bitmap: nothing of the pose at 5 degrees is left over.
  f.Controls().run.Deg180Click();
  const uchar* buffer = f.Frame().constBits();
  f.Timer1Timer();
  EXPECT_EQ(p.ws.run.DriverAngle, 180);
  EXPECT_EQ(f.Frame().constBits(), buffer);
  SolveAndMap(p.ws);
  QImage fresh = QtCanvas::NewFrameImage(1280, 1024, f.Frame().format());
  {
    QtCanvas canvas(fresh);
    FrameCaptions captions = f.Captions();
    RunFrame(p.ws, FrameStateOf(p.ws), canvas, captions);
  }
  EXPECT_TRUE(fresh == f.Frame());
  // A copy of a frame keeps its pixels when the next tick draws.
  const QImage held = f.Frame();
  const QImage heldPixels = held.copy();
  p.ws.run.DriverAngle = 90;
  f.Timer1Timer();
  EXPECT_TRUE(held == heldPixels);
  EXPECT_FALSE(f.Frame() == heldPixels);

  EXPECT_FALSE(f.TimerActive());
  f.Start();
  EXPECT_TRUE(f.TimerActive());
  f.Stop();
  EXPECT_FALSE(f.TimerActive());
}

// The frame of the tick that started from `ws`, drawn on a fresh bitmap with the window's
// captions and steam dots.
QImage FreshFrame(TMainForm& f, Workspace ws) {
  SolveAndMap(ws);
  QImage fresh = QtCanvas::NewFrameImage(1280, 1024, f.Frame().format());
  {
    QtCanvas canvas(fresh);
    FrameCaptions captions = f.Captions();
    RunFrame(ws, FrameStateOf(ws), canvas, captions,
             FrameServices{nullptr, f.Services().dotRandom});
  }
  return fresh;
}

// Frame by frame over a revolution, running and then stopped with a change now and then, the
// frame the window holds is the very one drawn on a fresh bitmap, also on the ticks that find
// nothing changed and draw nothing.
TEST(MainForm, EveryFrameOfARevolutionIsTheFreshlyDrawnOne) {
  for (const char* key : {"corvane", "halvorn"}) {
    Program p(key);
    TMainForm& f = *p.form;
    for (int tick = 0; tick < 48; ++tick) {
      if (tick == 38) f.Controls().run.RunClick();  // stopped from here on
      if (tick == 42) f.Controls().run.Deg180Click();
      if (tick == 45) f.Controls().run.FwdClick();
      Workspace copy = p.ws;  // the tick's own solve moves the chain markers on
      f.Timer1Timer();
      ASSERT_TRUE(FreshFrame(f, copy) == f.Frame()) << key << " tick " << tick;
    }
  }
}

// A stopped gear settles, and its ticks then skip the solve and the drawing; whatever input
// moves after that idle stretch is drawn by the very next tick.
TEST(MainForm, AChangeAfterAnIdleStretchIsDrawnByTheNextTick) {
  struct Change {
    const char* what;
    void (*make)(Program&);
  };
  const Change changes[] = {
      {"angle", [](Program& p) { p.ws.run.DriverAngle += 30; }},
      {"reverse arm bar",
       [](Program& p) {
         QScrollBar* bar = p.form->Bar(C::SBRevArm);
         bar->setValue(bar->value() == bar->maximum() ? bar->minimum() : bar->maximum());
       }},
      {"dimension",
       [](Program& p) {
         const int id = p.gear->FrameDimensions().front().id;
         SetDimension(p.ws, id, GetDimension(p.ws, id) * 1.2f);
       }},
      {"view", [](Program& p) { p.ws.view.current.ViewXOffset += 40; }},
      {"line width", [](Program& p) { p.form->RunCommand(MainCommand::SetLineWidth); }},
      {"large font", [](Program& p) { p.form->RunCommand(MainCommand::LargeFont); }},
      {"screen data", [](Program& p) { p.form->RunCommand(MainCommand::SetScreenData); }},
      {"overlay line",
       [](Program& p) {
         OverlayEntry& e = p.ws.overlay.Entry(1);
         e = OverlayEntry{};
         e.Point2Horz = 20;
         e.Point2Vert = 10;
         e.Kind = 0;
         e.Colour = 255;
         e.Reference = 0;
       }},
      {"steam display", [](Program& p) { p.ws.display.SteamDisplayOn = true; }},
      {"error", [](Program& p) { p.ws.run.ErrorFlag = true; }},
  };
  SteamRandom dots([] { return std::uint32_t{7}; });
  for (const char* key : {"corvane", "halvorn"}) {
    for (const Change& c : changes) {
      Program p(key);
      TMainForm& f = *p.form;
      f.Services().dotRandom = &dots;
      f.Controls().run.RunClick();  // stopped
      for (int tick = 0; tick < 8; ++tick) f.Timer1Timer();
      ASSERT_TRUE(f.Idle()) << key << " " << c.what;
      const QImage idle = f.Frame().copy();
      c.make(p);
      const Workspace copy = p.ws;
      f.Timer1Timer();
      EXPECT_FALSE(f.Idle());
      ASSERT_TRUE(FreshFrame(f, copy) == f.Frame()) << key << " " << c.what;
      if (std::string_view(c.what) == "error")
        EXPECT_TRUE(f.Command(MainCommand::Error)->isVisible()) << key;
      else
        EXPECT_FALSE(idle == f.Frame()) << key << " " << c.what;
    }
  }
}

// A window larger than the frame (maximised) shows the frame centred, with the control strip on
// it, and silver around it; a press on the drawing reaches the handler in frame pixels.
TEST(MainForm, ALargerWindowCentresTheFrame) {
  Program p("corvane");
  TMainForm& f = *p.form;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QWidget* view = f.FrameWidget();
  EXPECT_EQ(view->pos(), QPoint(0, 0));  // the design size: the frame's top-left corner
  QWidget* client = view->parentWidget();
  client->setFixedSize(1600, 1100);  // as a maximised window on a 1600-pixel screen gives it
  QCoreApplication::processEvents();
  EXPECT_EQ(view->geometry(), QRect(160, 38, 1280, 1024));
  EXPECT_EQ(f.Button(C::Run)->parentWidget(), view);  // the strip moves with the drawing
  f.Timer1Timer();
  const QImage shown = client->grab().toImage();
  EXPECT_EQ(shown.pixelColor(80, 500), QColor(192, 192, 192));
  EXPECT_EQ(shown.pixelColor(1500, 500), QColor(192, 192, 192));
  // Wherever no control covers it, the window shows the frame pixel for pixel at its place.
  QRegion covered;
  for (const QWidget* w : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisible()) covered += w->geometry();
  int differ = 0, inked = 0;
  for (const QRect& r : QRegion(f.Frame().rect()).subtracted(covered))
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QRgb pixel = f.Frame().pixel(x, y);
        inked += pixel != qRgb(255, 255, 255);
        differ += shown.pixel(x + 160, y + 38) != pixel;
      }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(inked, 1000);
  QPoint at;
  f.SetMouseHandler([&](QMouseEvent* e) { at = e->position().toPoint(); });
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(400, 300));
  EXPECT_EQ(at, QPoint(400, 300));
}

TEST(MainForm, StepAngleDialogFiltersKeysAndAppliesThroughTheBar) {
  Program p("halvorn");
  TStpAng& d = p.form->StpAngDialog();
  d.show();
  EXPECT_EQ(d.Edit1()->text(), "10.00");
  EXPECT_EQ(d.focusWidget(), d.CancelButton());
  QApplication::setActiveWindow(&d);
  d.Edit1()->setFocus();
  d.Edit1()->clear();
  QTest::keyClicks(d.Edit1(), "7a-.x.");
  EXPECT_EQ(d.Edit1()->text(), "7.");
  // Enter in the edit presses the default button "OK".
  QTest::keyClick(d.Edit1(), Qt::Key_Return);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(p.ws.run.StepAngle, 7);
  EXPECT_EQ(p.form->Bar(C::SBStepAng)->value(), 11380);
  EXPECT_EQ(p.form->Bar(C::SBDrvAng)->singleStep(), 700);
}

// A text may enter a run dialog's edit only key by key through its filter: a paste would put
// anything there ("abc", a minus in the middle) and "OK" would read a number out of it.
TEST(MainForm, RunDialogsRefusePasteAndTakeAMinusOnlyAtTheStart) {
  Program p("corvane");
  QApplication::clipboard()->setText("9-9e5abc");
  for (NumberEntryDialog* d : std::initializer_list<NumberEntryDialog*>{
           &p.form->RevPosDialog(), &p.form->DrivAngDialog(), &p.form->StpAngDialog()}) {
    d->show();
    QApplication::setActiveWindow(d);
    QLineEdit* e = d->Edit1();
    e->setFocus();
    e->setText("12");
    e->end(false);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(e, Qt::MiddleButton);
    EXPECT_EQ(e->text(), "12") << d->windowTitle().toStdString();
    EXPECT_FALSE(e->acceptDrops());
    EXPECT_EQ(e->contextMenuPolicy(), Qt::NoContextMenu);
    d->hide();
  }
  TRevPos& r = p.form->RevPosDialog();
  r.show();
  QApplication::setActiveWindow(&r);
  r.Edit1()->setFocus();
  r.Edit1()->setText("1.37");
  r.Edit1()->end(false);
  QTest::keyClicks(r.Edit1(), "-5");
  EXPECT_EQ(r.Edit1()->text(), "1.375");
  r.Edit1()->home(false);
  QTest::keyClicks(r.Edit1(), "-");
  EXPECT_EQ(r.Edit1()->text(), "-1.375");
}

TEST(MainForm, ReverseArmAndDriverAngleDialogs) {
  Program p("corvane");
  TRevPos& r = p.form->RevPosDialog();
  r.show();
  EXPECT_TRUE(r.ValueLabel(1)->text().startsWith("Cen = "));
  // "OK" is not this dialog's default button: Enter in the edit does not close it.
  QApplication::setActiveWindow(&r);
  r.Edit1()->setFocus();
  QTest::keyClick(r.Edit1(), Qt::Key_Return);
  EXPECT_TRUE(r.isVisible());
  r.Edit1()->clear();
  QTest::keyClicks(r.Edit1(), "--9..9");
  EXPECT_EQ(r.Edit1()->text(), "-9.9");
  QTest::mouseClick(r.OkButton(), Qt::LeftButton);
  // Far below the range: the arm goes to its lower limit, which is the bar's maximum here.
  EXPECT_EQ(p.form->Bar(C::SBRevArm)->value(), p.form->Bar(C::SBRevArm)->maximum());

  TDrivAng& d = p.form->DrivAngDialog();
  d.show();
  EXPECT_EQ(d.Edit1()->text(), "0.00") << "the gear runs";
  d.Edit1()->setText("400");
  QTest::mouseClick(d.OkButton(), Qt::LeftButton);
  EXPECT_EQ(p.ws.run.DriverAngle, 360);
  EXPECT_EQ(p.form->Button(C::Run)->text(), "Run");
  EXPECT_EQ(p.form->Bar(C::SBDrvAng)->value(), 36000);

  // Cancel and Escape change nothing.
  d.show();
  d.Edit1()->setText("12");
  QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(p.ws.run.DriverAngle, 360);
  d.show();
  d.Edit1()->setText("12");
  QTest::keyClick(d.Edit1(), Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(p.ws.run.DriverAngle, 360);
}

// The large font grows the control strip and the window by its factors, as it moves and grows
// the drawn texts beside them; the small font restores the design layout.
TEST(MainForm, LargeFontScalesTheStripAndTheWindow) {
  Program p("corvane");
  QWidget* run = p.form->Control(C::Run);
  QWidget* bar = p.form->Control(C::SBDrvAng);
  const QRect runAt = run->geometry(), barAt = bar->geometry();
  const QSize window = p.form->size();
  const int fontPixels = run->font().pixelSize();
  p.form->Command(MainCommand::LargeFont)->trigger();
  ASSERT_FLOAT_EQ(p.ws.display.FontScaleX, 1.27f);
  auto scaled = [](const QRect& r) {
    const auto round = [](double v) { return static_cast<int>(std::lround(v)); };
    const QPoint topLeft(round(r.x() * 1.27), round(r.y() * 1.22));
    const QPoint end(round((r.x() + r.width()) * 1.27), round((r.y() + r.height()) * 1.22));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
  };
  EXPECT_EQ(run->geometry(), scaled(runAt));
  EXPECT_EQ(bar->geometry(), scaled(barAt));
  EXPECT_EQ(run->font().pixelSize(), std::lround(fontPixels * 1.22));
  EXPECT_EQ(p.form->width(), std::lround(window.width() * 1.27));
  EXPECT_GT(p.form->height(), window.height() + 80);  // 420 * 0.22 more client height
  p.form->Command(MainCommand::LargeFont)->trigger();
  EXPECT_EQ(run->geometry(), runAt);
  EXPECT_EQ(run->font().pixelSize(), fontPixels);
  EXPECT_EQ(p.form->size(), window);
}

// The graphic zoom dialog opens ready for typing: its figure selected in the focused edit, so
// that a typed number replaces it, and Enter there is "OK".
TEST(MainForm, GraphicZoomDialogTakesATypedFigureAndEnter) {
  Program p("corvane");
  TGraphZoom& z = p.form->GraphZoomDialog();
  z.show();
  QApplication::setActiveWindow(&z);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
  QCoreApplication::processEvents();
  EXPECT_EQ(z.focusWidget(), z.Edit1());
  EXPECT_FALSE(z.Edit1()->text().isEmpty());
  EXPECT_EQ(z.Edit1()->selectedText(), z.Edit1()->text());
  QTest::keyClicks(z.Edit1(), "15");
  EXPECT_EQ(z.Edit1()->text(), "15");
  QTest::keyClick(z.Edit1(), Qt::Key_Return);
  EXPECT_FALSE(z.isVisible());
  EXPECT_EQ(z.result(), QDialog::Accepted);
  EXPECT_EQ(p.ws.view.GraphicZoom, 15);
}

// Each dialog is wide enough for the window manager to show its whole title beside the title
// bar's buttons; the graphic zoom's title is far longer than its contents.
TEST(MainForm, RunSettingDialogsFitTheirTitles) {
  Program p("corvane");
  for (QDialog* d :
       std::initializer_list<QDialog*>{&p.form->RevPosDialog(), &p.form->DrivAngDialog(),
                                       &p.form->StpAngDialog(), &p.form->GraphZoomDialog()}) {
    d->show();
    EXPECT_GE(d->width(), d->fontMetrics().horizontalAdvance(d->windowTitle()) + 140)
        << d->windowTitle().toStdString();
    d->hide();
  }
  EXPECT_EQ(p.form->GraphZoomDialog().windowTitle(), "Set Zoom of Dimensional Graphic Position");
}

}  // namespace
}  // namespace gearsim
