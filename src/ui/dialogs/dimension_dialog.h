// The frame dimensions dialog (TFrameDi) and the cylinder dimensions dialog (TCylDimen): one
// dialog class that lays out and runs whichever field grid the gear gives it. Every edit goes
// straight into the workspace while the gear keeps running behind the modal dialog; what the
// main window must do in return (the reverse-arm bar) it learns from the two signals.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <optional>
#include <vector>

#include "controls/dimension_field_edit.h"
#include "ui/main/window_placement.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace gearsim {

struct Workspace;

class TDimensionDialog : public QDialog {
  Q_OBJECT

 public:
  TDimensionDialog(Workspace& ws, DimensionDialogKind kind, QWidget* parent = nullptr);
  ~TDimensionDialog() override;

  DimensionDialogKind Kind() const { return kind_; }
  // The number field of a dimension id; nullptr when the grid has none.
  QLineEdit* FieldEdit(int id) const;
  QPushButton* SmallButton(int id) const;
  QPushButton* ResetButton() const { return reset_; }
  QPushButton* CloseButton() const { return close_; }

  // The first showing opens the dialog beside its parent window; after that it opens wherever
  // it was last, so that a dialog the user moved stays where he put it for the run.
  void setVisible(bool visible) override;

 signals:
  // The reverse-arm bar must run from min to max (the Max field, the frame reset).
  void revArmRangeChanged(int min, int max);
  // "Close" recomputed mid gear: the reverse-arm bar goes back to 0.
  void closedAtMidGear();
  // A small button asked for the dimension graphic with this id (N, or 100 + N in the cylinder
  // dialog).
  void graphicRequested(int graphicId);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct FieldWidgets {
    const DimensionField* field;
    QLabel* caption;
    QLabel* caption2;  // nullptr for a one-line caption
    QLineEdit* edit;
    QPushButton* smallButton;
  };

  void FormActivate();
  void PlaceCaptions();
  void FillFields();
  bool FieldKeyPress(FieldWidgets& f, QKeyEvent* event);
  void FieldExit(FieldWidgets& f);
  void ResetDimensions(bool clearUndo);
  void CloseClick();

  Workspace& ws_;
  DimensionDialogKind kind_;
  std::vector<FieldWidgets> fields_;
  QLabel* hint1_ = nullptr;
  QLabel* hint2_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* close_ = nullptr;
  OpeningPlace place_;  // beside the main window
};

}  // namespace gearsim
