// The small modal dialogs of the "SetUp" and "EditDimen" menus that set the reverse arm, the
// driver angle, the step angle and the graphic zoom by typing a number. Their rules live in
// controls/run_dialogs.h; these classes are the windows: an edit with a key filter, value labels
// filled on activation, "OK" and "Cancel" (which has the focus, except in the graphic zoom dialog,
// which opens ready for typing).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <string_view>

#include "controls/run_controls.h"
#include "model/workspace.h"

namespace gearsim {

class NumberEntryDialog : public QDialog {
  Q_OBJECT
 public:
  QLineEdit* Edit1() const { return edit_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QLabel* ValueLabel(int i) const { return labels_.at(static_cast<std::size_t>(i)); }

  // Fills the labels and the edit and puts the focus on "Cancel" or the edit; exec() calls it.
  virtual void FormActivate() = 0;

 protected:
  struct Layout {
    std::string_view caption;
    bool allowMinus;
    bool okIsDefault;
    int valueLabels;                              // labels filled on activation (reverse arm)
    std::array<std::string_view, 3> fixedLabels;  // "Min = ..", "Max = ..", a note; empty: none
    bool editFocused = false;                     // the edit, not "Cancel", has the focus at first
  };

  NumberEntryDialog(const Layout& layout, QWidget* parent);
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual void OKClick() = 0;

 private:
  bool allowMinus_;
  bool okIsDefault_;
  bool editFocused_;
  QLineEdit* edit_;
  QPushButton* ok_;
  QPushButton* cancel_;
  std::array<QLabel*, 5> labels_{};
};

// Reverse-arm position: five value labels in the layout the gear's sense values choose.
class TRevPos final : public NumberEntryDialog {
  Q_OBJECT
 public:
  TRevPos(Workspace& ws, RunControls& controls, QWidget* parent);
  void FormActivate() override;

 protected:
  void OKClick() override;

 private:
  Workspace& ws_;
  RunControls& controls_;
};

class TDrivAng final : public NumberEntryDialog {
  Q_OBJECT
 public:
  TDrivAng(Workspace& ws, RunControls& controls, QWidget* parent);
  void FormActivate() override;

 protected:
  void OKClick() override;

 private:
  Workspace& ws_;
  RunControls& controls_;
};

class TStpAng final : public NumberEntryDialog {
  Q_OBJECT
 public:
  TStpAng(Workspace& ws, RunControls& controls, QWidget* parent);
  void FormActivate() override;

 protected:
  void OKClick() override;

 private:
  Workspace& ws_;
  RunControls& controls_;
};

class TGraphZoom final : public NumberEntryDialog {
  Q_OBJECT
 public:
  TGraphZoom(Workspace& ws, QWidget* parent);
  void FormActivate() override;

 protected:
  void OKClick() override;

 private:
  Workspace& ws_;
};

}  // namespace gearsim
