// The reverse-arm positions dialog: the widgets and their handlers; what the fields hold and
// show is decided by the Qt-free position-set logic.
#include "ui/diagrams/set_rev_arm.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "diagrams/rev_arm_set.h"
#include "ui/canvas/qt_canvas.h"
#include "ui/main/large_font_layout.h"
#include "ui/main/typed_key.h"

namespace gearsim {

namespace {

constexpr int kClientWidth = 332;
constexpr int kClientHeight = 125;

// The labels are drawn at the design pixels; the large font magnifies the drawing with the
// fields and the button over it (see paintEvent), so that every label stays beside its field
// and the scaled face's letters never spread apart.
constexpr TextScale kDesignScale{1, 1};

}  // namespace

TSetRevArm::TSetRevArm(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), image_(kClientWidth, kClientHeight, QImage::Format_RGB32) {
  setWindowTitle("Set Reverse Arm Positions");
  setFixedSize(kClientWidth, kClientHeight);
  setFont(QtCanvas::FontFor("MS Sans Serif", 8, false));
  for (int k = 1; k <= 10; ++k) {
    auto* e = new QLineEdit(this);
    const FieldPlace p = kPositionFieldPlaces[static_cast<std::size_t>(k)];
    e->setGeometry(p.x, p.y, 40, 13);
    e->setFrame(false);
    e->setStyleSheet("QLineEdit { background: rgb(192, 192, 192); border: none; padding: 0; }");
    e->setObjectName(QString("Edit%1").arg(k));
    e->installEventFilter(this);
    SelectAllOnFocus(e);
    edits_[static_cast<std::size_t>(k)] = e;
  }
  // Tab order as the fields are numbered, then the button.
  close1_ = new QPushButton("Close", this);
  close1_->setObjectName("Close1");
  close1_->setGeometry(128, 93, 75, 25);
  close1_->setAutoDefault(false);
  connect(close1_, &QPushButton::clicked, this, [this] { Close1Click(); });
  ClearImage();
}

void TSetRevArm::ClearImage() { image_.fill(palette().color(QPalette::Window)); }

void TSetRevArm::DrawPositionsDialog() {
  ClearImage();
  PositionsDialogView view;
  {
    QtCanvas canvas(image_);
    canvas.SetFontName("MS Sans Serif");
    canvas.SetFontSize(8);
    SettlePositions(ws_.run, ws_.diagrams);
    view = gearsim::DrawPositionsDialog(ws_, ws_.diagrams, canvas, kDesignScale);
  }
  for (int k = 1; k <= 10; ++k) {
    QLineEdit* e = Edit(k);
    e->setText(QString::fromStdString(view.fieldText[static_cast<std::size_t>(k)]));
    e->setVisible(view.fieldVisible[static_cast<std::size_t>(k)]);
  }
  close1_->setFocus();
  update();
}

void TSetRevArm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TSetRevArm::FormActivate() {
  // The large font scales the fields and the dialog by the factors the drawing is magnified by.
  ApplyFontScale(*this, ws_.display.FontScaleX, ws_.display.FontScaleY);
  DrawPositionsDialog();
  DrawPositionsDialog();
  close1_->setFocus();
}

void TSetRevArm::Close1Click() {
  accept();
  DrawPositionsDialog();
}

void TSetRevArm::done(int result) {
  // Closing by the title bar or Escape also leaves the field being edited.
  for (int k = 1; k <= 10; ++k)
    if (Edit(k)->hasFocus()) EditExit(k);
  QDialog::done(result);
  ws_.diagrams.PositionsDialogClosed = true;  // FormClose
}

void TSetRevArm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, size() != image_.size());
  painter.drawImage(rect(), image_);
}

void TSetRevArm::EditKeyPress(int k) {
  if (k < 1 || k > 8) return;
  // The label of the next position and its field: typing into the last visible field opens
  // one more.
  {
    QtCanvas canvas(image_);
    canvas.SetFontName("MS Sans Serif");
    canvas.SetFontSize(8);
    const FieldPlace p = PositionLabelPlace(k + 1, kDesignScale);
    canvas.TextOut(p.x, p.y, PositionLabel(k + 1));
  }
  Edit(k + 1)->setVisible(true);
  update();
}

void TSetRevArm::EditExit(int k) {
  StorePositionField(ws_, ws_.diagrams, k, Edit(k)->text().toStdString());
}

bool TSetRevArm::eventFilter(QObject* watched, QEvent* event) {
  int k = 0;
  for (int i = 1; i <= 10; ++i)
    if (watched == Edit(i)) k = i;
  if (k == 0) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusOut) {
    EditExit(k);
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only keys that type a character reach the filter; navigation keys pass untouched.
    char c = 0;
    // Keys that move, delete or close rather than type a character are not filtered.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
        key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete ||
        key->matches(QKeySequence::SelectAll)) {
      return QDialog::eventFilter(watched, event);
    }
    if (key->key() == Qt::Key_Backspace) {
      c = '\b';
    } else if (!key->text().isEmpty()) {
      const QChar ch = key->text().front();
      c = ch.unicode() < 128 ? static_cast<char>(ch.unicode()) : '\x01';
    } else {
      return QDialog::eventFilter(watched, event);
    }
    const bool accepted = AcceptFieldKey(Edit(k)->text().toStdString(), c);
    EditKeyPress(k);
    if (!accepted) return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace gearsim
