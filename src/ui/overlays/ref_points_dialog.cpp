// The reference points dialog.
#include "ui/overlays/ref_points_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/measuring_controls.h"
#include "ui/overlays/number_field_filter.h"

namespace gearsim {

namespace {

// The width holds two columns and the button row: the right column ends at 106 + 44 + 52 = 202 and
// Cancel at 144 + 60 = 204, both inside 208. The buttons end at 50 + 20 = 70 of the 76 in height.
constexpr int kWidth = 208;
constexpr int kHeight = 76;

// The position is the label's top left corner; the edit starts kLabelWidth to its right, so at 48
// for a label at 4.
struct FieldPlace {
  const char* label;
  int x, y;
};
// clang-format off
constexpr std::array<FieldPlace, 4> kFields{{
    {"RefPt V1", 4, 4},
    {"RefPt H1", 4, 26},
    {"RefPt V2", 106, 4},
    {"RefPt H2", 106, 26},
}};
// clang-format on
constexpr int kLabelWidth = 44;
constexpr int kEditWidth = 52;
constexpr int kRowHeight = 20;
constexpr int kButtonY = 50;
constexpr int kButtonWidth = 60;

}  // namespace

TRefPnts::TRefPnts(MeasuringControls& controls, QWidget* parent)
    : QDialog(parent), controls_(controls) {
  setObjectName("TRefPnts");
  setWindowTitle(QStringLiteral("Reference Points"));
  setFixedSize(kWidth, kHeight);
  // The order of kFields is the order of fields_ and of the text arrays exchanged with the
  // controls, so all of them must change together.
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const FieldPlace& f = kFields[i];
    auto* label = new QLabel(QString::fromLatin1(f.label), this);
    label->setGeometry(f.x, f.y, kLabelWidth, kRowHeight);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(f.label));
    edit->setGeometry(f.x + kLabelWidth, f.y, kEditWidth, kRowHeight);
    new NumberFieldFilter(edit, &MeasuringControls::RefPntsKeyAllowed);
    fields_[i] = edit;
  }
  const auto button = [this](const char* caption, int x) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    // Without this, pressing Return in a field could trigger one of the buttons.
    b->setAutoDefault(false);
    b->setGeometry(x, kButtonY, kButtonWidth, kRowHeight);
    return b;
  };
  ok_ = button("OK", 4);
  zero_ = button("Zero", 74);
  cancel_ = button("Cancel", 144);
  connect(ok_, &QPushButton::clicked, this, [this] {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = fields_[i]->text().toStdString();
    controls_.RefPntsOkClick(texts);
    // Emitted before the dialog closes, so a directly connected main window is already in step
    // when exec() returns.
    emit applied();
    accept();
  });
  connect(zero_, &QPushButton::clicked, this, [this] {
    controls_.RefPntsZeroClick();
    emit applied();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    controls_.RefPntsCancelClick();
    emit applied();
    reject();
  });
}

// The fields are refilled at each showing, so text typed before a Cancel does not come back. Focus
// starts on Cancel, not in a field.
void TRefPnts::showEvent(QShowEvent* event) {
  const std::array<std::string, 4> texts = controls_.RefPntsFieldTexts();
  for (std::size_t i = 0; i < texts.size(); ++i)
    fields_[i]->setText(QString::fromStdString(texts[i]));
  cancel_->setFocus(Qt::OtherFocusReason);
  QDialog::showEvent(event);
}

}  // namespace gearsim
