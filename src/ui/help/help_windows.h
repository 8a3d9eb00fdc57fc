// The help menu's windows: the instructions shared by both programs (TInst), the special
// instructions of the program's own gear (TCoSpInst or THaSpInst, the same window class on the
// gear's file) and the about box (TAboutBox). The instruction windows load their files once, when
// they are created at program start; a file that cannot be read is reported and leaves the
// window showing "Memo1".
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string_view>

class QLabel;
class QPlainTextEdit;

namespace gearsim {

class GearModel;
class TMainForm;

// Shows the load failure of an instruction file; the default is a message box with OK.
using LoadErrorReporter = std::function<void(QWidget* parent, const QString& message)>;
void ShowLoadError(QWidget* parent, const QString& message);

class TInst final : public QDialog {
  Q_OBJECT
 public:
  TInst(std::string_view objectName, std::string_view caption, std::string_view fileName,
        const LoadErrorReporter& report, QWidget* parent = nullptr);

  QPlainTextEdit* Memo() const { return memo_; }
  const QString& FileName() const { return fileName_; }

 private:
  QPlainTextEdit* memo_ = nullptr;
  QString fileName_;  // a fixed property of the window
};

class TAboutBox final : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
};

struct HelpWindows {
  TInst* instructions;
  TInst* special;
  TAboutBox* about;
};

// Creates the three windows as children of the main window (loading the two instruction files)
// and wires "&Instructions", "Instructions&Special" and "&About".
HelpWindows WireHelpCommands(TMainForm& form, const GearModel& gear,
                             const LoadErrorReporter& report = ShowLoadError);

}  // namespace gearsim
