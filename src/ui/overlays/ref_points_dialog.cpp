// The reference points dialog.
#include "ui/overlays/ref_points_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "controls/measuring_controls.h"
#include "model/display_state.h"
#include "ui/main/large_font_layout.h"
#include "ui/overlays/number_field_filter.h"

namespace gearsim {

namespace {

// The index here is the field number used throughout. The constructor places and names field i
// from it, and showEvent and the OK handler pass texts to and from the controls in the same order,
// so reordering the labels alone would attach them to the wrong values.
constexpr const char* kFieldLabels[] = {"RefPt V1", "RefPt H1", "RefPt V2", "RefPt H2"};
constexpr int kMargin = 4;
constexpr int kColumnGap = 10;
constexpr int kRowTop[] = {4, 26};
constexpr int kEditWidth = 52;
constexpr int kRowHeight = 20;
constexpr int kButtonY = 50;
constexpr int kButtonWidth = 60;
constexpr int kHeight = 76;

}  // namespace

TRefPnts::TRefPnts(MeasuringControls& controls, const DisplayState& display, QWidget* parent)
    : QDialog(parent), controls_(controls), display_(display) {
  setObjectName("TRefPnts");
  setWindowTitle(QStringLiteral("Reference Points"));
  // Each label as wide as the widest of them in the dialog's font, so that no field covers the
  // point's number; the fields beside them, two columns of two.
  const QFontMetrics fm(font());
  int labelWidth = 0;
  for (const char* text : kFieldLabels)
    labelWidth = std::max(labelWidth, fm.horizontalAdvance(QString::fromLatin1(text)) + 4);
  // With a label width of 50, a column is 102 and the dialog 4 + 102 + 10 + 102 + 4 = 222 wide,
  // which leaves 17 between neighbouring buttons.
  const int columnWidth = labelWidth + kEditWidth;
  const int width = 2 * kMargin + 2 * columnWidth + kColumnGap;
  setFixedSize(width, kHeight);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // The fields run down a column before moving right: i = 2 gives column 1 and row 0, the top of
    // the second column.
    const int x = kMargin + static_cast<int>(i / 2) * (columnWidth + kColumnGap);
    const int y = kRowTop[i % 2];
    const QString text = QString::fromLatin1(kFieldLabels[i]);
    auto* label = new QLabel(text, this);
    label->setGeometry(x, y, labelWidth, kRowHeight);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(text);
    edit->setGeometry(x + labelWidth, y, kEditWidth, kRowHeight);
    new NumberFieldFilter(edit, &MeasuringControls::RefPntsKeyAllowed);
    fields_[i] = edit;
  }
  // "OK" at the left, "Cancel" at the right, "Zero" between them.
  const int buttonGap = (width - 2 * kMargin - 3 * kButtonWidth) / 2;
  const auto button = [this](const char* caption, int x) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    // QDialog makes its push buttons auto-default, so Enter in a field would otherwise press one
    // of them and close the dialog.
    b->setAutoDefault(false);
    b->setGeometry(x, kButtonY, kButtonWidth, kRowHeight);
    return b;
  };
  ok_ = button("OK", kMargin);
  zero_ = button("Zero", kMargin + kButtonWidth + buttonGap);
  cancel_ = button("Cancel", width - kMargin - kButtonWidth);
  connect(ok_, &QPushButton::clicked, this, [this] {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = fields_[i]->text().toStdString();
    // The texts go over unparsed. The rule must run before applied(), because listeners read the
    // state it leaves.
    controls_.RefPntsOkClick(texts);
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

// Refills the fields from the controls at every show, so text abandoned by an earlier Cancel does
// not come back.
void TRefPnts::showEvent(QShowEvent* event) {
  const std::array<std::string, 4> texts = controls_.RefPntsFieldTexts();
  for (std::size_t i = 0; i < texts.size(); ++i)
    fields_[i]->setText(QString::fromStdString(texts[i]));
  cancel_->setFocus(Qt::OtherFocusReason);
  // The scales are read through the reference at show time, so a font change made after
  // construction still takes effect.
  ApplyFontScale(*this, display_.FontScaleX, display_.FontScaleY);
  QDialog::showEvent(event);
}

}  // namespace gearsim
