// The main window's data-file commands: "&OpenDimensions" and "Save&AsDimensions" (with their tool
// buttons) in the File menu and "&ResetAllDimensions" in the edit menu, and the question
// "Save changes to NAME?" that Open, ResetAllDimensions, File > Exit and the window's close box
// ask before unsaved work would go. The file dialogs and message boxes are the only thing here;
// reading, checking, applying and writing are in io/data_set.h.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "io/data_set.h"
#include "model/workspace.h"

class QWidget;

namespace gearsim {

class TMainForm;

class TDataFiles final : public QObject {
  Q_OBJECT
 public:
  // What the commands ask the user; the real file dialogs and message boxes unless a test
  // replaces them.
  struct Prompts {
    enum class Mode { Open, Save };
    // The chosen file name, or an empty string when the dialog was cancelled.
    std::function<QString(QWidget* parent, Mode mode, const QStringList& filters,
                          const QString& defaultSuffix)>
        fileName;
    std::function<void(QWidget* parent, const QString& text)> error;
    // True for "Yes".
    std::function<bool(QWidget* parent, const QString& text)> question;
    // "Save changes to NAME?": "Save", "Discard" or "Cancel".
    enum class SaveChoice { Save, Discard, Cancel };
    std::function<SaveChoice(QWidget* parent, const QString& text)> saveChanges;
  };
  static Prompts RealPrompts();

  TDataFiles(TMainForm& form, Workspace& ws);

  void OpenDimensionsClick();
  void SaveAsDimensionsClick();
  void ResetAllClick();
  // Open after the file has been chosen (also the file named on the command line): a file that
  // cannot be opened shows why and changes nothing; one that looks like the other program's
  // is applied only after the user agrees. True when the file was applied.
  bool OpenFile(const QString& path);
  // True when the dimensions, the view or the overlay differ from what was last opened, saved,
  // reset or started with.
  bool HasUnsavedChanges() const;
  // Before unsaved work would be replaced or the program would end: asks whether to save it.
  // True when the caller may go on: nothing was unsaved, the user discarded it, or it was saved;
  // false when the user cancelled (also by cancelling or failing the save).
  bool KeepOrSaveChanges();

  Prompts prompts;

 private:
  QStringList Filters() const;
  bool SaveAs();
  // What was last opened, saved, reset or started with.
  void TakeKeptState() { kept_ = KeptState(ws_); }

  TMainForm& form_;
  Workspace& ws_;
  DataFileImage kept_;
};

// Creates the commands' handler as a child of the main window, wires the three commands and
// makes the window ask before it closes with unsaved work.
TDataFiles* WireDataFileCommands(TMainForm& form, Workspace& ws);

}  // namespace gearsim
