// Every window of both programs, at the small and the large font, as the programs build them:
// each widget's text fits its rectangle, no two sibling widgets lie over one another, no widget
// hides what the window's picture draws beneath it, and the picture's drawing stays inside the
// window. A picture of each window is written for a person to look at (GEARSIM_WINDOW_SHOTS
// names the folder; else a folder under the test's temporary directory).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "support/modal_windows.h"
#include "support/qt_test_app.h"
#include "ui/diagrams/diagram_window.h"
#include "ui/main/main_form.h"

namespace gearsim {
namespace {

QApplication& App() { return testing::TestApp(); }

std::string Name(const QWidget& w) {
  std::string name = w.metaObject()->className();
  if (!w.objectName().isEmpty()) {
    name += ' ';  // not " " + a temporary, on which g++ 12 warns falsely (-Wrestrict)
    name += w.objectName().toStdString();
  }
  return name;
}

std::string RectText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// A composite widget's own parts (a scroll area's bars, a spin box's field) are laid out by
// the widget itself and are not looked into.
bool IsComposite(const QWidget& w) {
  return qobject_cast<const QAbstractScrollArea*>(&w) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&w) != nullptr ||
         qobject_cast<const QComboBox*>(&w) != nullptr ||
         qobject_cast<const QToolBar*>(&w) != nullptr ||
         qobject_cast<const QMenuBar*>(&w) != nullptr;
}

// A divider panel: a bare frame with nothing in it. Dividers meet and cross at their corners.
bool IsDivider(const QWidget& w) {
  return std::string(w.metaObject()->className()) == "QFrame" && w.children().isEmpty();
}

// The text a widget shows in its own font, without the "&" of an accelerator.
QString ShownText(const QWidget& w) {
  QString text;
  if (const auto* b = qobject_cast<const QAbstractButton*>(&w)) {
    text = b->text();
  } else if (const auto* l = qobject_cast<const QLabel*>(&w)) {
    if (l->textFormat() == Qt::RichText) return {};
    text = l->text();
  } else if (const auto* e = qobject_cast<const QLineEdit*>(&w)) {
    text = e->text();
  } else if (const auto* g = qobject_cast<const QGroupBox*>(&w)) {
    text = g->title();
  }
  if (!qobject_cast<const QLineEdit*>(&w)) text.replace(QStringLiteral("&&"), "\x01").remove('&');
  return text.replace('\x01', '&');
}

// Room a widget keeps beside its text: a button's bevel (a pixel on either side), a field's
// frame and margins, the box of a check box or radio button, a group box's frame.
int SideRoom(const QWidget& w) {
  if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) return 18;
  if (qobject_cast<const QAbstractButton*>(&w)) return 2;
  if (qobject_cast<const QLineEdit*>(&w)) return 6;
  if (qobject_cast<const QGroupBox*>(&w)) return 8;
  return 0;
}

// What is wrong with one window's widgets; empty when nothing is.
void CollectWidgetFaults(const QWidget& parent, const QWidget& window,
                         std::vector<std::string>& faults) {
  std::vector<const QWidget*> shown;
  for (const QWidget* w : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && w->isVisibleTo(&window)) shown.push_back(w);
  for (const QWidget* w : shown) {
    const QString text = ShownText(*w);
    if (!text.isEmpty()) {
      const QFontMetrics fm(w->font());
      int width = 0;
      for (const QString& line : text.split('\n'))
        width = std::max(width, fm.horizontalAdvance(line));
      const int lines = static_cast<int>(text.count('\n')) + 1;
      // The ink of the letters, not the line's leading, has to fit in height.
      const int height = lines == 1 ? fm.tightBoundingRect(text).height() : lines * fm.height();
      const auto* label = qobject_cast<const QLabel*>(w);
      const bool wraps = label != nullptr && label->wordWrap();
      const QRect room = w->contentsRect();
      if ((!wraps && width + SideRoom(*w) > room.width()) || height > room.height())
        faults.push_back(Name(*w) + " \"" + text.toStdString() + "\" needs " +
                         std::to_string(width + SideRoom(*w)) + "x" + std::to_string(height) +
                         ", has " + RectText(room));
    }
    // Inside the window: a widget that runs past its parent's edge is cut there.
    if (!parent.rect().contains(w->geometry()) && !IsDivider(*w))
      faults.push_back(Name(*w) + " at " + RectText(w->geometry()) + " runs past its parent " +
                       Name(parent) + " " + RectText(parent.rect()));
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t k = i + 1; k < shown.size(); ++k) {
      const QWidget& a = *shown[i];
      const QWidget& b = *shown[k];
      if (IsDivider(a) && IsDivider(b)) continue;
      if (a.geometry().intersects(b.geometry()))
        faults.push_back(Name(a) + " " + RectText(a.geometry()) + " overlaps " + Name(b) + " " +
                         RectText(b.geometry()));
    }
  for (const QWidget* w : shown)
    if (!IsComposite(*w)) CollectWidgetFaults(*w, window, faults);
}

// A picture drawn under child widgets (the main window's frame, a diagram): no widget over it
// may hide a drawn pixel, and (where the whole picture is meant to be seen) no drawn pixel may
// lie outside the part of the picture shown. The main window's frame is larger than the window:
// a larger window shows more of it.
void CollectPictureFaults(const QWidget& view, const QImage& picture, QRgb blank, bool wholly,
                          std::vector<std::string>& faults) {
  const QRect shown = view.rect() & picture.rect();
  const auto drawnIn = [&](const QRect& r) {
    int count = 0;
    const QRect inside = r & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        if ((picture.pixel(x, y) & 0xffffff) != (blank & 0xffffff)) ++count;
    return count;
  };
  for (const QWidget* w : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || !w->isVisibleTo(&view)) continue;
    if (const int hidden = drawnIn(w->geometry()); hidden > 0)
      faults.push_back(Name(*w) + " " + RectText(w->geometry()) + " hides " +
                       std::to_string(hidden) + " drawn pixels");
  }
  const int outside = wholly ? drawnIn(picture.rect()) - drawnIn(shown) : 0;
  if (outside > 0)
    faults.push_back(std::to_string(outside) + " drawn pixels lie outside the shown " +
                     RectText(shown) + " of the picture");
}

std::filesystem::path ShotsFolder() {
  const char* named = std::getenv("GEARSIM_WINDOW_SHOTS");
  std::filesystem::path folder = named != nullptr && *named != 0
                                     ? std::filesystem::path(named)
                                     : std::filesystem::path(::testing::TempDir()) /
                                           ("window_shots_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

struct Program {
  std::unique_ptr<GearModel> gear;
  Workspace ws;
  std::unique_ptr<TMainForm> form;
  explicit Program(std::string_view key) : gear(MakeGear(key)), ws(*gear) {
    App();
    StartUp(ws);
    form = std::make_unique<TMainForm>(ws);
    form->Stop();  // frames are drawn by hand
    WireProgram(*form, ws, *gear);
    form->show();
    form->Timer1Timer();
  }
};

struct WindowCase {
  const char* name;
  MainCommand command;
};

// The commands that open a window of their own (the run-setting dialogs, the diagrams, the
// dimension dialogs, the measuring windows, the help windows).
// clang-format off
constexpr WindowCase kModalWindows[] = {
    {"FrameDimensions", MainCommand::FrameDimensions},
    {"CylinderDimensions", MainCommand::CylinderDimensions},
    {"RevArmPos", MainCommand::SetRevArmPos},
    {"DriverAng", MainCommand::SetDriverAng},
    {"StepAng", MainCommand::SetStepAng},
    {"GraphicZoom", MainCommand::SetGraphicZoom},
    {"RefPoints", MainCommand::SetRefPoints},
    {"DrawLines", MainCommand::DrawLinesCircles},
    {"Sine", MainCommand::SineDiagram},
    {"Oval", MainCommand::OvalDiagram},
    {"Steam", MainCommand::SteamDiagram},
    {"Port", MainCommand::PortOpenClose},
    {"Instructions", MainCommand::Instructions},
    {"InstructionsSpecial", MainCommand::InstructionsSpecial},
    {"About", MainCommand::About},
};
// clang-format on

class WindowLayout : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The help windows read their instruction files from the working directory.
    ASSERT_EQ(::chdir(GEARSIM_ASSETS_DIR), 0);
  }
};

std::vector<std::string> FaultsOf(QWidget& window) {
  std::vector<std::string> faults;
  CollectWidgetFaults(window, window, faults);
  if (auto* main = qobject_cast<TMainForm*>(&window)) {
    CollectPictureFaults(*main->FrameWidget(), main->Frame(), qRgb(255, 255, 255), false, faults);
  } else if (auto* diagram = qobject_cast<TDiagramFrame*>(&window)) {
    // A maximised window that the screen holds to less than its largest size shows less of its
    // picture on this screen, not by its layout.
    const bool screenBound = diagram->isMaximized() && diagram->width() < diagram->maximumWidth();
    if (QWidget* view = diagram->CloseButton()->parentWidget())
      CollectPictureFaults(*view, diagram->ShownImage(), qRgb(255, 255, 255), !screenBound, faults);
  }
  return faults;
}

std::string Joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& f : faults) text += "\n  " + f;
  return text;
}

TEST_P(WindowLayout, EveryWindowFitsItsTextsAtBothFontSizes) {
  Program p(GetParam());
  const std::filesystem::path shots = ShotsFolder();
  for (const bool large : {false, true}) {
    if (large) p.form->RunCommand(MainCommand::LargeFont);
    const std::string size = large ? "large" : "small";
    // Reference points, pivot data and the dynamic variables on, so that the control strip
    // shows every row it can have and the measuring windows can open.
    const auto look = [&](QWidget& w, const std::string& what) {
      QApplication::processEvents();
      const std::string shot = std::string(GetParam()) + "-" + size + "-" + what + ".png";
      EXPECT_TRUE(w.grab().save(QString::fromStdString((shots / shot).string())));
      const std::vector<std::string> faults = FaultsOf(w);
      EXPECT_TRUE(faults.empty()) << what << " (" << size << " font, " << Name(w) << ")"
                                  << Joined(faults);
    };
    // The main window's own texts and panels are looked at with the gear moved out of the
    // picture: the user pans the gear anywhere, under the strip too; the texts have their places.
    const auto lookAtMain = [&](const std::string& what) {
      p.form->Timer1Timer();
      EXPECT_TRUE(p.form->grab().save(QString::fromStdString(
          (shots / (std::string(GetParam()) + "-" + size + "-" + what + "-gear.png")).string())));
      const ViewTransform kept = p.ws.view.current;
      p.ws.view.current.ViewXOffset = 1e6f;
      p.form->Timer1Timer();
      look(*p.form, what);
      p.ws.view.current = kept;
      p.form->Timer1Timer();
    };
    lookAtMain("Main");
    for (const MainCommand strip :
         {MainCommand::ReferPoints, MainCommand::PivotData, MainCommand::DynamicVari})
      p.form->RunCommand(strip);
    lookAtMain("MainStrip");
    for (const WindowCase& c : kModalWindows) {
      int looked = 0;
      testing::LookAtModalWindows(
          [&] { p.form->RunCommand(c.command); },
          [&](QWidget& w) {
            ++looked;
            look(w, std::string(c.name) + "-" +
                        QString(w.metaObject()->className()).remove("gearsim::").toStdString());
          });
      EXPECT_GE(looked, 1) << c.name << " opened no window";
    }
    p.form->RunCommand(MainCommand::ValveEvents);
    if (auto* events = p.form->findChild<QWidget*>("TValveEvents")) {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(events));
      look(*events, "ValveEvents");
      events->close();
    }
    // The pivot data table opens from its button on the strip.
    testing::LookAtModalWindows([&] { p.form->Button(StripControl::DataTableBut)->click(); },
                                [&](QWidget& w) { look(w, "DataTable"); });
    // All off again, so that the large font starts from the bare window (the reference points
    // go off with pivot data).
    if (p.ws.measure.PivotDataOn) p.form->RunCommand(MainCommand::PivotData);
    if (p.ws.measure.RefPtsOn) p.form->RunCommand(MainCommand::ReferPoints);
    if (p.ws.dynamic.DynamicVariablesOn) p.form->RunCommand(MainCommand::DynamicVari);
    EXPECT_FALSE(p.form->Button(StripControl::DataTableBut)->isVisibleTo(p.form.get()));
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WindowLayout, ::testing::Values("corvane", "halvorn"));

}  // namespace
}  // namespace gearsim
