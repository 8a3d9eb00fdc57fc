// The data-file commands wired into a real main window, with the file dialogs and message boxes
// replaced by scripted answers: save, reset and open bring back the same gear; a bad file, a
// declined question, a cancelled dialog and a failed save leave the work as it was; unsaved
// work is asked for before it goes.
#include "ui/dialogs/data_file_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gears/gear_catalog.h"
#include "io/dimension_file.h"
#include "model/data_file_layout.h"
#include "model/dynamic_variables.h"
#include "model/reverse_range.h"
#include "support/qt_test_app.h"
#include "support/scratch_folder.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/main/main_form.h"

namespace gearsim {
namespace {

namespace fs = std::filesystem;
using gearsim::testing::ReadBytes;
using Mode = TDataFiles::Prompts::Mode;
using SaveChoice = TDataFiles::Prompts::SaveChoice;

struct Program {
  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;
  std::unique_ptr<TMainForm> form;
  TDataFiles* files = nullptr;
  // The scripted user: the file name each dialog returns, and the answer to a question.
  QString answerPath;
  bool answerYes = false;
  SaveChoice answerSave = SaveChoice::Discard;
  std::vector<Mode> dialogs;
  QStringList errors, questions, saveQuestions;

  explicit Program(const char* key) : gear(MakeGear(key)) {
    testing::TestApp();
    ws = std::make_unique<Workspace>(*gear);
    StartUp(*ws);
    form = std::make_unique<TMainForm>(*ws);
    WireEditingCommands(*form, *ws);
    files = WireDataFileCommands(*form, *ws);
    files->prompts.fileName = [this](QWidget*, Mode mode, const QStringList& filters,
                                     const QString& suffix) {
      dialogs.push_back(mode);
      EXPECT_EQ(filters.front(), "Data File (*." + suffix + ")");
      return answerPath;
    };
    files->prompts.error = [this](QWidget*, const QString& text) { errors << text; };
    files->prompts.question = [this](QWidget*, const QString& text) {
      questions << text;
      return answerYes;
    };
    files->prompts.saveChanges = [this](QWidget*, const QString& text) {
      saveQuestions << text;
      return answerSave;
    };
  }
  void Trigger(MainCommand c) { form->Command(c)->trigger(); }
  // A designer's unsaved edit with its undo entry.
  void Edit(int id, float value) {
    ws->dynamic.EditModified = true;
    RecordUndo(ws->dynamic, id, GetDimension(*ws, id), value, "edited");
    SetDimension(*ws, id, value);
  }
};

class DataFileCommands : public ::testing::Test {
 protected:
  QString P(const std::string& name) const {
    return QString::fromStdString((dir_ / name).string());
  }
  gearsim::testing::ScratchFolder scratch_;
  const fs::path& dir_ = scratch_.Path();
};

TEST_F(DataFileCommands, CommandsAndToolButtonsAreEnabled) {
  Program p("corvane");
  for (MainCommand c : {MainCommand::OpenDimensions, MainCommand::SaveAsDimensions,
                        MainCommand::ResetAllDimensions})
    EXPECT_TRUE(p.form->Command(c)->isEnabled()) << static_cast<int>(c);
  EXPECT_TRUE(p.form->ToolButton(MainCommand::OpenDimensions)->isEnabled());
  EXPECT_TRUE(p.form->ToolButton(MainCommand::SaveAsDimensions)->isEnabled());
}

// A changed gear saved, reset and opened again is the same gear, and its name is in the captions.
TEST_F(DataFileCommands, SaveResetOpenBringsBackTheSameGear) {
  for (const char* key : {"corvane", "halvorn"}) {
    SCOPED_TRACE(key);
    Program p(key);
    const int id = p.gear->FrameDimensions().front().id;
    const float nominal = GetDimension(*p.ws, id);
    p.Edit(id, nominal + 0.5f);
    p.ws->view.current.ViewScale = 31;
    const std::string before = EncodeDataFile(*p.ws);
    p.answerPath = P("A4 class.data");
    p.Trigger(MainCommand::SaveAsDimensions);
    ASSERT_TRUE(p.errors.isEmpty()) << p.errors.join("; ").toStdString();
    EXPECT_EQ(p.ws->DataSetName, "A4 class");

    p.ws->dynamic.DynamicVariablesOn = true;
    p.Trigger(MainCommand::ResetAllDimensions);
    EXPECT_EQ(GetDimension(*p.ws, id), nominal);
    EXPECT_EQ(p.ws->DataSetName, "Nominal");
    EXPECT_EQ(p.ws->dynamic.UndoCount, 0);
    EXPECT_FALSE(p.form->Bar(StripControl::SBDynVar1)->isVisibleTo(p.form.get()));
    EXPECT_EQ(p.ws->view.current.ViewScale, p.gear->DefaultView().ViewScale);

    p.Trigger(MainCommand::OpenDimensions);
    ASSERT_TRUE(p.errors.isEmpty()) << p.errors.join("; ").toStdString();
    EXPECT_EQ(GetDimension(*p.ws, id), nominal + 0.5f);
    EXPECT_EQ(p.ws->view.current.ViewScale, 31);
    EXPECT_EQ(EncodeDataFile(*p.ws), before);
    p.form->Timer1Timer();
    EXPECT_NE(p.form->Captions().main.find("A4 class"), std::string::npos);
    EXPECT_EQ(p.dialogs, (std::vector<Mode>{Mode::Save, Mode::Open}));
  }
}

// Whatever goes wrong, the unsaved edit and its undo entry stay.
TEST_F(DataFileCommands, RefusedOpensAndFailedSavesLeaveTheWork) {
  Program p("halvorn");
  const int id = p.gear->FrameDimensions().front().id;
  p.Edit(id, 7.25f);
  const std::string work = EncodeDataFile(*p.ws);
  const auto unchanged = [&] {
    EXPECT_EQ(EncodeDataFile(*p.ws), work);
    EXPECT_EQ(p.ws->dynamic.UndoCount, 1);
    EXPECT_EQ(p.ws->DataSetName, "Nominal");
  };

  std::ofstream(P("short.dha").toStdString(), std::ios::binary) << work.substr(0, 1439);
  p.answerPath = P("short.dha");
  p.Trigger(MainCommand::OpenDimensions);
  ASSERT_EQ(p.errors.size(), 1);
  EXPECT_TRUE(p.errors.back().endsWith("short.dha: Read beyond end of file"))
      << p.errors.back().toStdString();
  unchanged();

  // A Corvane file: asked first; "No" opens nothing.
  const auto chain = MakeGear("corvane");
  Workspace other(*chain);
  StartUp(other);
  std::ofstream(P("chain.dha").toStdString(), std::ios::binary) << EncodeDataFile(other);
  p.answerPath = P("chain.dha");
  p.Trigger(MainCommand::OpenDimensions);
  ASSERT_EQ(p.questions.size(), 1);
  EXPECT_TRUE(p.questions.back().endsWith(
      "chain.dha looks like a file of the chain-driven gear program; open it anyway?"));
  unchanged();

  p.answerPath.clear();  // cancelled
  p.Trigger(MainCommand::OpenDimensions);
  p.Trigger(MainCommand::SaveAsDimensions);
  unchanged();

  fs::create_directory(P("folder.dha").toStdString());
  p.answerPath = P("folder.dha");
  p.Trigger(MainCommand::SaveAsDimensions);
  ASSERT_EQ(p.errors.size(), 2);
  EXPECT_TRUE(p.errors.back().contains("Is a directory")) << p.errors.back().toStdString();
  unchanged();

  // "Yes" opens the other program's file as the layout reads it.
  p.answerPath = P("chain.dha");
  p.answerYes = true;
  p.Trigger(MainCommand::OpenDimensions);
  EXPECT_EQ(p.ws->DataSetName, "chain");
  EXPECT_EQ(p.ws->dynamic.UndoCount, 0);
  p.form->Timer1Timer();  // still drawing
}

// Unsaved dimensions, view or overlay are asked for before Exit, the close box, Open or
// ResetAllDimensions replace them; "Cancel" keeps everything, "Discard" goes on, "Save" saves
// first. What only follows the use of the gear (running it, the reverse arm) asks nothing.
TEST_F(DataFileCommands, UnsavedWorkIsAskedForBeforeItGoes) {
  struct Way {
    const char* name;
    std::function<void(Program&)> run;
    std::function<bool(Program&)> wentOn;
  };
  const auto closed = [](Program& p) { return !p.form->isVisible(); };
  const auto reset = [](Program& p) { return p.ws->dynamic.UndoCount == 0; };
  const std::vector<Way> ways{
      {"Exit", [](Program& p) { p.Trigger(MainCommand::Exit); }, closed},
      {"close box", [](Program& p) { p.form->close(); }, closed},
      {"Open", [](Program& p) { p.Trigger(MainCommand::OpenDimensions); },
       [](Program& p) { return !p.dialogs.empty() && p.dialogs.back() == Mode::Open; }},
      {"Reset", [](Program& p) { p.Trigger(MainCommand::ResetAllDimensions); }, reset},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Program p("halvorn");
    p.form->show();
    // Running the gear and moving the reverse arm are no work to save.
    for (int i = 0; i < 3; ++i) p.form->Timer1Timer();
    p.form->Controls().run.FwdClick();
    const int id = p.gear->FrameDimensions().front().id;
    p.Edit(id, 7.25f);
    const std::string work = EncodeDataFile(*p.ws);

    p.answerSave = SaveChoice::Cancel;
    way.run(p);
    ASSERT_EQ(p.saveQuestions.size(), 1);
    EXPECT_EQ(p.saveQuestions.back(), "Save changes to Nominal?");
    EXPECT_FALSE(way.wentOn(p));
    EXPECT_EQ(EncodeDataFile(*p.ws), work);
    EXPECT_TRUE(p.form->isVisible());

    // "Save" with the file dialog cancelled is a cancel too; a completed save goes on.
    p.answerSave = SaveChoice::Save;
    way.run(p);
    EXPECT_FALSE(way.wentOn(p));
    p.answerPath = P("kept.dha");
    way.run(p);
    EXPECT_EQ(p.saveQuestions.size(), 3);
    EXPECT_EQ(ReadBytes(p.answerPath.toStdString()), work);
    EXPECT_TRUE(way.wentOn(p));
  }

  // Nothing changed since the save: no question. A pan or an overlay entry is work again, and
  // "Discard" lets it go.
  Program p("corvane");
  p.form->show();
  p.Trigger(MainCommand::ResetAllDimensions);
  EXPECT_TRUE(p.saveQuestions.isEmpty());
  p.ws->view.current.ViewXOffset += 40;
  p.Trigger(MainCommand::ResetAllDimensions);
  EXPECT_EQ(p.saveQuestions.size(), 1);
  EXPECT_EQ(p.ws->view.current.ViewXOffset, p.gear->DefaultView().ViewXOffset);
  p.ws->overlay.Entry(3).Kind = 0;
  p.Trigger(MainCommand::Exit);
  EXPECT_EQ(p.saveQuestions.size(), 2);
  EXPECT_FALSE(p.form->isVisible());
}

// A file saved with a changed gear and a zoomed view: after opening it "Norm" is enabled and the
// reverse-arm bar rests at mid gear over the loaded range, and ResetAllDimensions brings back
// every nominal value the file carried, the pivot coordinates it stores beside the dialogs'
// dimensions included.
TEST_F(DataFileCommands, OpenZoomedFileThenResetGivesTheNominalGear) {
  for (const char* key : {"corvane", "halvorn"}) {
    SCOPED_TRACE(key);
    Program p(key);
    const DataFileLayout& layout = p.gear->FileLayout();
    const auto gearValues = [&layout](const Workspace& ws) {
      std::vector<float> values;
      for (const LayoutField& f : layout.fields) {
        const Stored w = f.variable.what;
        if (w == Stored::Dimension || w == Stored::PivotH || w == Stored::PivotV)
          if (const float* v = StoredFloat(ws, f.variable)) values.push_back(*v);
      }
      return values;
    };
    const std::vector<float> nominal = gearValues(*p.ws);
    EXPECT_FALSE(p.form->Button(StripControl::NormVHZ)->isEnabled());

    Workspace other(*p.gear);
    StartUp(other);
    for (const LayoutField& f : layout.fields) {
      const Stored w = f.variable.what;
      if (w == Stored::Dimension || w == Stored::PivotH || w == Stored::PivotV)
        if (float* v = StoredFloat(other, f.variable)) *v += 0.125f;
    }
    other.view.current.ViewScale = 44;
    other.view.current.ViewXOffset = -20;
    std::ofstream(P("zoomed.data").toStdString(), std::ios::binary) << EncodeDataFile(other);

    const auto expectArmAtMidGear = [&p] {
      const RevArmScrollRange range = ReverseRangeOf(*p.ws).ScrollRange();
      const QScrollBar* bar = p.form->Bar(StripControl::SBRevArm);
      EXPECT_EQ(bar->value(), 0);
      EXPECT_EQ(bar->minimum(), range.min);
      EXPECT_EQ(bar->maximum(), range.max);
      EXPECT_FALSE(p.form->Button(StripControl::Center)->isEnabled());
      EXPECT_TRUE(p.form->Button(StripControl::Fwd)->isEnabled());
      EXPECT_EQ(p.ws->run.RevArmPos, p.ws->run.RevArmCentre);
    };
    p.form->Controls().run.FwdClick();
    ASSERT_TRUE(p.files->OpenFile(P("zoomed.data")));
    p.form->SyncControls();
    EXPECT_EQ(p.ws->view.current.ViewScale, 44);
    EXPECT_TRUE(p.form->Button(StripControl::NormVHZ)->isEnabled());
    EXPECT_NE(gearValues(*p.ws), nominal);
    expectArmAtMidGear();

    p.form->Controls().run.RevClick();
    p.Trigger(MainCommand::ResetAllDimensions);
    EXPECT_TRUE(p.saveQuestions.isEmpty());
    EXPECT_EQ(gearValues(*p.ws), nominal);
    EXPECT_FALSE(p.form->Button(StripControl::NormVHZ)->isEnabled());
    p.form->SyncControls();
    expectArmAtMidGear();
  }
}

// The real question box: its three buttons, and "Cancel" keeps the window open.
TEST_F(DataFileCommands, TheQuestionBoxOffersSaveDiscardCancel) {
  Program p("corvane");
  p.files->prompts.saveChanges = TDataFiles::RealPrompts().saveChanges;
  p.form->show();
  p.Edit(p.gear->FrameDimensions().front().id, 3.5f);
  QStringList buttons;
  QString text;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    text = box->text();
    for (QAbstractButton* b : box->buttons()) buttons << b->text();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "Cancel") b->click();
  });
  answer.start(10);
  p.Trigger(MainCommand::Exit);
  answer.stop();
  EXPECT_EQ(text, "Save changes to Nominal?");
  buttons.sort();
  EXPECT_EQ(buttons, (QStringList{"Cancel", "Discard", "Save"}));
  EXPECT_TRUE(p.form->isVisible());
}

}  // namespace
}  // namespace gearsim
