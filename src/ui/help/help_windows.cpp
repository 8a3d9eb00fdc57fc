// The instruction windows and the about box.
#include "ui/help/help_windows.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <array>
#include <string>

#include "gearsim_version.h"
#include "io/instruction_file.h"
#include "model/gear_model.h"
#include "model/presentation.h"
#include "ui/main/main_form.h"

namespace gearsim {

namespace {

constexpr int kInstWidth = 427;
constexpr int kInstHeight = 273;
constexpr int kInstFontPixels = 11;
constexpr int kAboutWidth = 340;
constexpr int kAboutHeight = 143;
constexpr int kAboutX = 8;
constexpr const char* kGeneralFile = "instruct.doc";

// The view need not end in a zero byte, so its length goes along; the result is a copy that does
// not depend on the view's storage.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Eight lines: a short history of the programs, then where comments go.
const std::string kVersionLine =
    "Version " + std::string(kProgramVersion) + ": both programs share one core.";
// Copies kVersionLine during start-up, so that string must stay defined above this array: within
// one source file such objects are initialised in order of definition.
const std::array<std::string, 8> kAboutLines{
    "Corvane and Halvorn animate three-cylinder valve gears.",
    "Corvane came first: the chain-driven gear.",
    "Halvorn followed: the conjugated 2:1 lever gear.",
    "Diagrams, undo and data files grew out of designers' use.",
    kVersionLine,
    "Comments to",
    "    the Corvane and Halvorn developers, with the",
    "    data file and the steps that show the problem.",
};
// The system dialog font: an 8-point sans-serif face.
constexpr int kAboutFontPixels = 11;
constexpr std::array<int, 8> kAboutY{9, 24, 40, 56, 72, 88, 104, 121};

}  // namespace

// Blocks until the user dismisses the box, so a caller goes on only after the message was seen.
void ShowLoadError(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok, parent);
  box.exec();
}

// The file is read once, here, and not again at each opening.
TInst::TInst(std::string_view objectName, std::string_view caption, std::string_view fileName,
             const LoadErrorReporter& report, QWidget* parent)
    : QDialog(parent), fileName_(Q(fileName)) {
  setObjectName(Q(objectName));
  setWindowTitle(Q(caption));
  setModal(true);
  setFixedSize(kInstWidth, kInstHeight);
  // This first text stays in the memo when the file cannot be read.
  memo_ = new QPlainTextEdit(QStringLiteral("Memo1"), this);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setGeometry(0, 0, kInstWidth, kInstHeight);
  memo_->setReadOnly(true);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The instruction files are laid out in columns for a fixed-pitch face, 58 characters a line,
  // which fit the window at this size.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPixelSize(kInstFontPixels);
  memo_->setFont(fixed);

  const InstructionText t = ReadInstructionFile(fileName);
  if (t.ok) {
    memo_->setPlainText(QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size())));
  } else if (report) {
    // The message goes to the parent because this dialog is still being built and is not on
    // screen.
    report(parent, Q(InstructionErrorMessage(fileName, t.error)));
  }
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TAboutBox"));
  setWindowTitle(QStringLiteral("About These Programs"));
  setModal(true);
  setFixedSize(kAboutWidth, kAboutHeight);
  QFont dialogFont = font();
  dialogFont.setStyleHint(QFont::SansSerif);
  dialogFont.setPixelSize(kAboutFontPixels);
  // Set before the labels exist, so that adjustSize below measures them in this font.
  setFont(dialogFont);
  for (std::size_t i = 0; i < kAboutLines.size(); ++i) {
    auto* label = new QLabel(Q(kAboutLines[i]), this);
    label->setTextFormat(Qt::PlainText);
    label->move(kAboutX, kAboutY[i]);
    label->adjustSize();
  }
}

HelpWindows WireHelpCommands(TMainForm& form, const GearModel& gear,
                             const LoadErrorReporter& report) {
  const HelpPresentation& help = gear.Presentation().help;
  // Both instruction files are read here, the general one first, so a read error is reported
  // during wiring, not when the command is chosen. The form owns all three windows.
  HelpWindows w{
      new TInst("TInst", "Instructions", kGeneralFile, report, &form),
      new TInst(help.specialObjectName, help.specialCaption, help.specialFile, report, &form),
      new TAboutBox(&form)};
  // The handlers copy w, which holds only pointers, so they stay valid after this function
  // returns. Each run shows the same dialog again.
  form.WireCommand(MainCommand::Instructions, [w] { w.instructions->exec(); });
  form.WireCommand(MainCommand::InstructionsSpecial, [w] { w.special->exec(); });
  form.WireCommand(MainCommand::About, [w] { w.about->exec(); });
  return w;
}

}  // namespace gearsim
