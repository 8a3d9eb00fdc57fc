// The pivot data table window (TDataTable, "Pivot Data Table"): the paths of the six pivot
// slots over one revolution as plain text, rebuilt at each activation, with a menu bar for
// closing and for cut, copy, paste and select-all through the system clipboard.
#pragma once

#include <QAction>
#include <QDialog>
#include <string>

class QPlainTextEdit;
class QMenuBar;

namespace gearsim {

struct Workspace;

class TDataTable final : public QDialog {
  Q_OBJECT
 public:
  explicit TDataTable(Workspace& ws, QWidget* parent = nullptr);

  // Fills the text from the current slots, reverse arm and selected step.
  void FormActivate();

  QPlainTextEdit* Text() const { return text_; }
  QMenuBar* MenuBar() const { return menuBar_; }
  QAction* CutAction() const { return cut_; }
  QAction* CopyAction() const { return copy_; }
  QAction* PasteAction() const { return paste_; }
  QAction* SelectAllAction() const { return selectAll_; }
  QAction* CloseAction() const { return close_; }
  // Runs the "&Edit" menu's opening rule (what showing the menu does).
  void EditMenuOpened();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Workspace& ws_;
  QMenuBar* menuBar_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QAction* close_ = nullptr;
  QAction* cut_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* selectAll_ = nullptr;
};

}  // namespace gearsim
