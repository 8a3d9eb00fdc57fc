// The lines and circles window (TDrawLines, "Draw Lines"): three radio groups, "Draw Close",
// "Clear Line", "Close", and twenty rows of an entry number, three text cells and four number
// fields. Its rules are in controls/lines_overlay.h; after each event the window mirrors ws.lines.
#pragma once

#include <QDialog>
#include <array>

#include "model/overlay_state.h"
#include "ui/main/window_placement.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace gearsim {

struct Workspace;
class SoundPort;

class TDrawLines final : public QDialog {
  Q_OBJECT
 public:
  TDrawLines(Workspace& ws, SoundPort& sound, QWidget* parent = nullptr);

  // Brings every widget in line with ws.lines (and CurrentEntry).
  void Sync();

  QButtonGroup* TypeGroup() const { return type_; }
  QButtonGroup* ColourGroup() const { return colour_; }
  QButtonGroup* ReferenceGroup() const { return reference_; }
  QPushButton* DrawCloseButton() const { return drawClose_; }
  QPushButton* ClearLineButton() const { return clearLine_; }
  QPushButton* CloseButton() const { return close_; }
  // Row 1..20: its number label, its three text cells and its number fields 1..4.
  QLabel* RowNumber(int row) const { return rows_[Index(row)].number; }
  QLabel* RowText(int row, int cell) const { return rows_[Index(row)].cells[Cell(cell)]; }
  QLineEdit* RowField(int row, int column) const {
    return rows_[Index(row)].fields[Cell(column - 1)];
  }
  QWidget* RowStrip(int row) const { return rows_[Index(row)].strip; }

  // Escape and the window's close box end the window as "Close" does: no choice is left waiting
  // for a pick on the drawing.
  void reject() override;
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct RowWidgets {
    QWidget* strip = nullptr;
    QLabel* number = nullptr;
    std::array<QLabel*, 3> cells{};
    std::array<QLineEdit*, 4> fields{};
  };
  static std::size_t Index(int row) { return static_cast<std::size_t>(row - 1); }
  static std::size_t Cell(int i) { return static_cast<std::size_t>(i); }
  void Chosen(QButtonGroup* group, int item);

  Workspace& ws_;
  SoundPort& sound_;  // the refusals' beeps
  QButtonGroup* type_ = nullptr;
  QButtonGroup* colour_ = nullptr;
  QButtonGroup* reference_ = nullptr;
  QPushButton* drawClose_ = nullptr;
  QPushButton* clearLine_ = nullptr;
  QPushButton* close_ = nullptr;
  OpeningPlace place_;  // beside the main window, where the lines it draws stay in view
  std::array<RowWidgets, kOverlayEntryCount> rows_{};
};

}  // namespace gearsim
