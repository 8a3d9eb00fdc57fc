// The data-file commands: see data_file_commands.h.
#include "ui/dialogs/data_file_commands.h"

#include <QFileDialog>
#include <QMessageBox>

#include "io/data_set.h"
#include "model/data_file_layout.h"
#include "model/lines_overlay.h"
#include "ui/dialogs/dynamic_controls.h"
#include "ui/main/main_form.h"

namespace gearsim {

namespace {

// The view's length is passed along, so the text needs no terminating zero; its bytes are read as
// UTF-8.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr std::string_view kSaveTitle = "Save As.....";

}  // namespace

// The three functions capture nothing and get their parent window at each call, so the returned
// set can be copied or replaced one function at a time.
TDataFiles::Prompts TDataFiles::RealPrompts() {
  Prompts p;
  p.fileName = [](QWidget* parent, Prompts::Mode mode, const QStringList& filters,
                  const QString& defaultSuffix) {
    const bool save = mode == Prompts::Mode::Save;
    // The open dialog keeps the toolkit's own title.
    QFileDialog dialog(parent, save ? Q(kSaveTitle) : QString());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A save onto an existing file asks first (the toolkit's default, kept explicitly).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setNameFilters(filters);
    // Added to a name typed without a suffix: with "abc", "engine" is returned as "engine.abc".
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
  };
  p.error = [](QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, parent != nullptr ? parent->windowTitle() : QString(), text);
  };
  // "No" is the default button, and Escape counts as "No" too, so only a deliberate "Yes" gives
  // true.
  p.question = [](QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, parent != nullptr ? parent->windowTitle() : QString(),
                                 text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  return p;
}

// The form becomes the QObject parent and deletes this object; the workspace is only referenced
// and must outlive it.
TDataFiles::TDataFiles(TMainForm& form, Workspace& ws)
    : QObject(&form), prompts(RealPrompts()), form_(form), ws_(ws) {}

QStringList TDataFiles::Filters() const {
  // "All Files" lists every name, also those without a dot.
  return {QStringLiteral("Data File (*.%1)").arg(Q(ws_.gear->FileLayout().extension)),
          QStringLiteral("All Files (*)")};
}

// Call this after the workspace has changed. Without a dynamic controls hub on the form, only the
// form's own controls are synchronized.
void TDataFiles::SyncWindows() {
  if (auto* hub = DynamicControlsHub::Of(&form_)) hub->SyncAll();
  form_.SyncControls();
}

void TDataFiles::OpenDimensionsClick() {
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

// The loaded image stays in a local until both checks have passed; only then does OpenDataSet get
// the workspace.
bool TDataFiles::OpenFile(const QString& path) {
  const std::string name = path.toStdString();
  const LoadedDataFile file = LoadDataFile(*ws_.gear, name);
  if (!file.ok) {
    prompts.error(&form_, QString::fromStdString(file.error));
    return false;
  }
  // The question is put only when otherGear is not empty; "No" returns false without an error
  // message.
  if (!file.otherGear.empty() &&
      !prompts.question(&form_, QString::fromStdString(OtherGearQuestion(name, file.otherGear))))
    return false;
  OpenDataSet(ws_, form_.Controls(), file.image, name);
  SyncWindows();
  return true;
}

// A cancelled save ends silently. The windows are not synchronized afterwards, unlike after an
// open or a reset.
void TDataFiles::SaveAsDimensionsClick() {
  const QString path =
      prompts.fileName(&form_, Prompts::Mode::Save, Filters(), Q(ws_.gear->FileLayout().extension));
  if (path.isEmpty()) return;
  const WriteResult r = SaveDataSet(ws_, path.toStdString());
  if (!r.ok) prompts.error(&form_, QString::fromStdString(r.error));
}

void TDataFiles::ResetAllClick() {
  ResetAll(ws_, form_.Controls());
  SyncWindows();
}

// The form owns the handler, so the caller must not delete the returned pointer. The commands look
// up its prompts at each click, so prompts replaced after wiring take effect.
TDataFiles* WireDataFileCommands(TMainForm& form, Workspace& ws) {
  auto* files = new TDataFiles(form, ws);
  form.WireCommand(MainCommand::OpenDimensions, [files] { files->OpenDimensionsClick(); });
  form.WireCommand(MainCommand::SaveAsDimensions, [files] { files->SaveAsDimensionsClick(); });
  form.WireCommand(MainCommand::ResetAllDimensions, [files] { files->ResetAllClick(); });
  return files;
}

}  // namespace gearsim
