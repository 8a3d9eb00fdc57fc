// The data-file commands: see data_file_commands.h.
#include "ui/dialogs/data_file_commands.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "controls/lines_overlay.h"
#include "io/data_set.h"
#include "model/data_file_layout.h"
#include "ui/main/main_form.h"

namespace gearsim {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr std::string_view kSaveTitle = "Save As.....";

}  // namespace

// None of the four functions captures anything, so each can be replaced on its own, and the parent
// comes in with every call. A null parent only leaves the message boxes without a title.
TDataFiles::Prompts TDataFiles::RealPrompts() {
  Prompts p;
  p.fileName = [](QWidget* parent, Prompts::Mode mode, const QStringList& filters,
                  const QString& defaultSuffix) {
    const bool save = mode == Prompts::Mode::Save;
    // The open dialog keeps the toolkit's own title.
    QFileDialog dialog(parent, save ? Q(kSaveTitle) : QString());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type a name that does not exist yet; ExistingFile refuses one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A save onto an existing file asks first (the toolkit's default, kept explicitly).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setNameFilters(filters);
    // Completes a name typed without a suffix: with "abc" as the suffix, "engine" comes back as
    // "engine.abc".
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
  };
  p.error = [](QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, parent != nullptr ? parent->windowTitle() : QString(), text);
  };
  p.question = [](QWidget* parent, const QString& text) {
    // "No" is the default button, so pressing Enter by habit declines.
    return QMessageBox::question(parent, parent != nullptr ? parent->windowTitle() : QString(),
                                 text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  p.saveChanges = [](QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, parent != nullptr ? parent->windowTitle() : QString(),
                    text, QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return Prompts::SaveChoice::Save;
    if (box.clickedButton() == discard) return Prompts::SaveChoice::Discard;
    // Whatever is neither "Save" nor "Discard" counts as "Cancel", the one answer that loses
    // nothing.
    return Prompts::SaveChoice::Cancel;
  };
  return p;
}

// The snapshot is taken at construction, so the state the workspace has by then counts as
// unchanged.
TDataFiles::TDataFiles(TMainForm& form, Workspace& ws)
    : QObject(&form), prompts(RealPrompts()), form_(form), ws_(ws), kept_(KeptState(ws)) {}

// Compares the present state with the snapshot instead of keeping a changed flag, so a value
// altered and then put back no longer counts as a change.
bool TDataFiles::HasUnsavedChanges() const { return KeptState(ws_).fields != kept_.fields; }

bool TDataFiles::KeepOrSaveChanges() {
  if (!HasUnsavedChanges()) return true;
  const QString text =
      QStringLiteral("Save changes to %1?").arg(QString::fromStdString(ws_.DataSetName));
  switch (prompts.saveChanges(&form_, text)) {
    // Passes on the result of the save: a cancelled file dialog or a failed write gives false, and
    // the caller must then stop.
    case Prompts::SaveChoice::Save: return SaveAs();
    case Prompts::SaveChoice::Discard: return true;
    case Prompts::SaveChoice::Cancel: return false;
  }
  return false;
}

// The extension has to come without its dot, which the pattern supplies: "abc" gives "Data File
// (*.abc)".
QStringList TDataFiles::Filters() const {
  // "All Files" lists every name, also those without a dot.
  return {QStringLiteral("Data File (*.%1)").arg(Q(ws_.gear->FileLayout().extension)),
          QStringLiteral("All Files (*)")};
}

void TDataFiles::OpenDimensionsClick() {
  // Asked before the file dialog. "Discard" itself alters nothing, so cancelling the file dialog
  // afterwards still leaves the work in place and unsaved.
  if (!KeepOrSaveChanges()) return;
  const QString path =
      prompts.fileName(&form_, Prompts::Mode::Open, Filters(), Q(ws_.gear->FileLayout().extension));
  // A cancelled open still refreshes the lines window's rows from the entries; an open refreshes
  // them itself.
  if (path.isEmpty()) {
    LinesDataClick(ws_);
    return;
  }
  OpenFile(path);
}

bool TDataFiles::OpenFile(const QString& path) {
  const std::string name = path.toStdString();
  // Read into a separate image first, so that both early returns below leave the workspace
  // untouched.
  const LoadedDataFile file = LoadDataFile(*ws_.gear, name);
  if (!file.ok) {
    prompts.error(&form_, QString::fromStdString(file.error));
    return false;
  }
  if (!file.otherGear.empty() &&
      !prompts.question(&form_, QString::fromStdString(OtherGearQuestion(name, file.otherGear))))
    return false;
  // Every window follows the opened set at the next frame; the strip and the lines window's rows
  // are brought to it here.
  OpenDataSet(ws_, file.image, name);
  form_.Controls().ShowReplacedState();
  ShowReplacedEntries(ws_);
  // Must follow OpenDataSet: a snapshot taken earlier would hold the replaced set, and the next
  // command would ask about changes nobody made.
  TakeKeptState();
  return true;
}

void TDataFiles::SaveAsDimensionsClick() { SaveAs(); }

// Asks for a name every time. The snapshot moves only after a successful write, so after a failure
// the work still counts as unsaved.
bool TDataFiles::SaveAs() {
  const QString path =
      prompts.fileName(&form_, Prompts::Mode::Save, Filters(), Q(ws_.gear->FileLayout().extension));
  if (path.isEmpty()) return false;
  const WriteResult r = SaveDataSet(ws_, path.toStdString());
  if (!r.ok) {
    prompts.error(&form_, QString::fromStdString(r.error));
    return false;
  }
  TakeKeptState();
  return true;
}

void TDataFiles::ResetAllClick() {
  if (!KeepOrSaveChanges()) return;
  ResetAll(ws_);
  form_.Controls().ShowReplacedState();
  // Makes the reset state the new reference, so closing straight after a reset asks nothing.
  TakeKeptState();
}

TDataFiles* WireDataFileCommands(TMainForm& form, Workspace& ws) {
  // Owned by the form as its child; the lambdas below hold only the plain pointer, so the handler
  // must not be deleted while the form can still run them.
  auto* files = new TDataFiles(form, ws);
  form.WireCommand(MainCommand::OpenDimensions, [files] { files->OpenDimensionsClick(); });
  form.WireCommand(MainCommand::SaveAsDimensions, [files] { files->SaveAsDimensionsClick(); });
  form.WireCommand(MainCommand::ResetAllDimensions, [files] { files->ResetAllClick(); });
  form.SetCloseGuard([files] { return files->KeepOrSaveChanges(); });
  return files;
}

}  // namespace gearsim
