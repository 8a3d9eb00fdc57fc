// TSetRevArm, the modal dialog "Set Reverse Arm Positions": the vertical scale and up to nine
// reverse-arm positions of the sine, oval and steam diagrams.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>

#include "model/workspace.h"

class QLineEdit;
class QPushButton;

namespace gearsim {

class TSetRevArm : public QDialog {
  Q_OBJECT

 public:
  TSetRevArm(Workspace& ws, QWidget* parent = nullptr);

  // Edit1..Edit9 the positions, Edit10 the vertical scale.
  QLineEdit* Edit(int k) const { return edits_[static_cast<std::size_t>(k)]; }
  QPushButton* Close1() const { return close1_; }

  // Draws the header, labels and fields (DrawPositionsDialog).
  void DrawPositionsDialog();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void FormActivate();
  void Close1Click();
  void EditKeyPress(int k);
  void EditExit(int k);
  void ClearImage();

  Workspace& ws_;
  QImage image_;
  std::array<QLineEdit*, 11> edits_{};
  QPushButton* close1_ = nullptr;
};

}  // namespace gearsim
