// The help menu in a real main window: the three windows open with their captions, the
// instruction files are read at creation from the working directory, a missing file is reported
// once per window and leaves "Memo1", an empty file gives an empty window.
#include "ui/help/help_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <memory>

#include "gears/gear_catalog.h"
#include "support/qt_test_app.h"
#include "ui/main/main_form.h"

namespace gearsim {
namespace {

// Runs the test in a fresh working directory holding the given files.
struct Folder {
  Folder() : previous(QDir::currentPath()) {
    testing::TestApp();
    EXPECT_TRUE(dir.isValid());
    QDir::setCurrent(dir.path());
  }
  ~Folder() { QDir::setCurrent(previous); }
  void Write(const char* name, const std::string& text) const {
    std::ofstream(QDir(dir.path()).filePath(name).toStdString(), std::ios::binary) << text;
  }
  QTemporaryDir dir;
  QString previous;
};

struct Program {
  explicit Program(const char* key) : gear(MakeGear(key)), ws(*gear) {
    StartUp(ws);
    form = std::make_unique<TMainForm>(ws);
    form->Stop();
    windows = WireHelpCommands(*form, *gear,
                               [this](QWidget*, const QString& m) { messages.push_back(m); });
  }
  // Opens the window through its menu item and reads its caption while it is shown.
  QString OpenAndClose(MainCommand c, QDialog* d) const {
    QString shown;
    QTimer::singleShot(0, d, [d, &shown] {
      shown = d->isVisible() ? d->windowTitle() : QString();
      d->close();
    });
    form->Command(c)->trigger();
    return shown;
  }
  std::unique_ptr<GearModel> gear;
  Workspace ws;
  std::unique_ptr<TMainForm> form;
  std::vector<QString> messages;
  HelpWindows windows{};
};

TEST(HelpWindows, OpenWithTheirCaptionsAndShowTheFiles) {
  const Folder folder;
  folder.Write("instruct.doc", "Starting\r\nthe gear\r\n");
  folder.Write("CorSpIns.doc", "The chain gear\n");
  folder.Write("HalSpIns.doc", "The lever gear");
  for (const auto& [key, caption, text] :
       {std::tuple{"corvane", "Corvane Special Instructions", "The chain gear"},
        std::tuple{"halvorn", "Halvorn Special Instructions", "The lever gear"}}) {
    SCOPED_TRACE(key);
    const Program p(key);
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(p.OpenAndClose(MainCommand::Instructions, p.windows.instructions), "Instructions");
    EXPECT_EQ(p.OpenAndClose(MainCommand::InstructionsSpecial, p.windows.special), caption);
    EXPECT_EQ(p.OpenAndClose(MainCommand::About, p.windows.about), "About These Programs");
    EXPECT_EQ(p.windows.instructions->Memo()->toPlainText(), "Starting\nthe gear");
    EXPECT_EQ(p.windows.special->Memo()->toPlainText(), text);
    EXPECT_TRUE(p.windows.instructions->Memo()->isReadOnly());
    EXPECT_EQ(p.windows.instructions->size(), QSize(427, 273));
    EXPECT_EQ(p.windows.about->size(), QSize(340, 143));
    const auto lines = p.windows.about->findChildren<QLabel*>();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[5]->text(), "Comments to");
    EXPECT_EQ(lines[7]->y(), 121);
    for (const QLabel* l : lines) EXPECT_LE(l->x() + l->width(), 340) << l->text().toStdString();
  }
}

TEST(HelpWindows, AMissingFileIsReportedOnceAndLeavesMemo1AndAnEmptyFileAnEmptyWindow) {
  const Folder folder;
  folder.Write("HalSpIns.doc", "");
  const Program p("halvorn");
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0], "Error Loading instruct.doc: No such file or directory");
  EXPECT_EQ(p.windows.instructions->Memo()->toPlainText(), "Memo1");
  EXPECT_EQ(p.windows.special->Memo()->toPlainText(), "");

  const Program c("corvane");  // neither file: one message per window
  ASSERT_EQ(c.messages.size(), 2u);
  EXPECT_EQ(c.messages[1], "Error Loading CorSpIns.doc: No such file or directory");
  EXPECT_EQ(c.windows.special->Memo()->toPlainText(), "Memo1");
}

TEST(HelpWindows, AFolderInPlaceOfTheFileIsAFailureToo) {
  const Folder folder;
  QDir(folder.dir.path()).mkdir("instruct.doc");
  folder.Write("CorSpIns.doc", "x");
  const Program p("corvane");
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0], "Error Loading instruct.doc: Is a directory");
}

}  // namespace
}  // namespace gearsim
