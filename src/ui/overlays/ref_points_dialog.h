// The reference points dialog (TRefPnts, "Reference Points"): the two points' coordinates typed
// in, "OK", "Zero" and "Cancel". The rules are MeasuringControls'; every button closes.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace gearsim {

class MeasuringControls;
struct DisplayState;

class TRefPnts final : public QDialog {
  Q_OBJECT
 public:
  // The dialog grows with the large font of `display`.
  TRefPnts(MeasuringControls& controls, const DisplayState& display, QWidget* parent = nullptr);

  // "RefPt V1", "RefPt H1", "RefPt V2", "RefPt H2".
  QLineEdit* Field(int i) const { return fields_[static_cast<std::size_t>(i)]; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* ZeroButton() const { return zero_; }
  QPushButton* CancelButton() const { return cancel_; }

 signals:
  // After a button's rule ran, so that the main window mirrors the control strip.
  void applied();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MeasuringControls& controls_;
  const DisplayState& display_;
  std::array<QLineEdit*, 4> fields_{};
  QPushButton* ok_ = nullptr;
  QPushButton* zero_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace gearsim
