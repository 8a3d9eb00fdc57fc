// The dimension dialog window: lays out the gear's field grid, filters keys, commits a field when
// it is left and runs the reset and close buttons through the Qt-free field rules.
#include "ui/dialogs/dimension_dialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <array>

#include "model/presentation.h"
#include "model/view_transform.h"
#include "model/workspace.h"
#include "ui/main/large_font_layout.h"
#include "ui/main/typed_key.h"
#include "ui/main/window_placement.h"

namespace gearsim {

namespace {

// What differs between the two dialogs beyond the gear's grid.
struct DialogKindInfo {
  DimensionDialogKind kind;
  const char* objectName;
  const char* caption;
  const char* resetCaption;
  bool resetSetsRevArmRange;  // the frame reset restores RevArmToCentMax
  bool cylinderIds;           // small buttons select graphics 100 + N
};

// clang-format off
constexpr std::array<DialogKindInfo, 2> kDialogKinds{{
    {DimensionDialogKind::Frame, "TFrameDi", "Frame Dimensions", "ResetFrameDim", true, false},
    {DimensionDialogKind::Cylinder, "TCylDimen", "Cylinder Dimensions", "ResetCylDim", false,
     true},
}};
// clang-format on

constexpr const char* kHintGraphic = "To Show Graphic Position of Variable, Click Small Button";
constexpr const char* kHintDynamic = "To Select Dynamic Variable, ClickDimension in GrayArea";

// The grid: captions of columns 1..3 start at these design x (scaled), small buttons sit at
// these x, rows are 13 pixels apart.
constexpr std::array<int, 3> kCaptionX{10, 204, 398};
constexpr std::array<int, 3> kSmallButtonX{0, 194, 388};
constexpr int kRowHeight = 13;
constexpr int kFieldWidth = 40;
constexpr int kSmallButtonWidth = 8;
constexpr int kCaptionPixels = 11;

constexpr const char* kGrayField = "QLineEdit { background: rgb(128, 128, 128); border: none; }";
constexpr const char* kWhiteField = "QLineEdit { background: white; border: none; }";

const DialogKindInfo& InfoOf(DimensionDialogKind kind) {
  return kind == DimensionDialogKind::Frame ? kDialogKinds[0] : kDialogKinds[1];
}

const DimensionDialogLayout& LayoutOf(const Workspace& ws, DimensionDialogKind kind) {
  const DimensionDialogs& d = ws.gear->Presentation().dimensionDialogs;
  return kind == DimensionDialogKind::Frame ? d.frame : d.cylinder;
}

std::size_t ColumnIndex(const DimensionField& f) {
  return static_cast<std::size_t>(std::clamp(f.column, 1, 3) - 1);
}

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QLabel* MakeLabel(QWidget* parent, std::string_view text, const QFont& font) {
  auto* label = new QLabel(Text(text), parent);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  label->adjustSize();
  return label;
}

}  // namespace

TDimensionDialog::TDimensionDialog(Workspace& ws, DimensionDialogKind kind, QWidget* parent)
    : QDialog(parent), ws_(ws), kind_(kind) {
  const DialogKindInfo& info = InfoOf(kind);
  const DimensionDialogLayout& layout = LayoutOf(ws, kind);
  setObjectName(info.objectName);
  setWindowTitle(info.caption);
  setModal(true);
  setFixedSize(layout.clientWidth, layout.clientHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  QFont captionFont = font();
  captionFont.setStyleHint(QFont::SansSerif);
  // The captions pad their words with blanks for a narrow dialog font; a narrow face keeps them
  // clear of the fields.
  captionFont.setFamilies(
      {"Liberation Sans Narrow", "Arial Narrow", "DejaVu Sans Condensed", "Sans Serif"});
  captionFont.setPixelSize(kCaptionPixels);

  fields_.reserve(layout.fields.size());
  for (const DimensionField& f : layout.fields) {
    FieldWidgets w{&f, MakeLabel(this, f.caption, captionFont),
                   f.caption2.empty() ? nullptr : MakeLabel(this, f.caption2, captionFont),
                   new QLineEdit(this), new QPushButton(this)};
    const std::size_t col = ColumnIndex(f);
    w.edit->setObjectName(QString("Field%1").arg(f.id));
    w.edit->setGeometry(layout.fieldX[col], kRowHeight * (f.fieldRow - 1), kFieldWidth, kRowHeight);
    w.edit->setFrame(false);
    w.edit->setFont(captionFont);
    w.edit->setStyleSheet(f.role == FieldRole::Recorded ? kGrayField : kWhiteField);
    w.edit->setReadOnly(f.role == FieldRole::Calculated);
    w.edit->setContextMenuPolicy(Qt::NoContextMenu);
    // Only typed keys may reach a field (they pass the key filter and mark the field as typed);
    // a dropped or pasted text would change the dimension with no undo entry.
    w.edit->setAcceptDrops(false);
    w.edit->installEventFilter(this);
    SelectAllOnFocus(w.edit);
    // The small button shows where the dimension lies on the gear; it takes no focus, so that
    // a field being typed in keeps it until the dialog closes for the graphic.
    w.smallButton->setObjectName(QString("SmallButton%1").arg(f.GraphicId(info.cylinderIds)));
    w.smallButton->setGeometry(kSmallButtonX[col], kRowHeight * (f.captionRow - 1),
                               kSmallButtonWidth, kRowHeight);
    w.smallButton->setFocusPolicy(Qt::NoFocus);
    const int graphicId = f.GraphicId(info.cylinderIds);
    connect(w.smallButton, &QPushButton::clicked, this,
            [this, graphicId] { emit graphicRequested(graphicId); });
    fields_.push_back(w);
  }

  hint1_ = MakeLabel(this, kHintGraphic, captionFont);
  hint2_ = MakeLabel(this, kHintDynamic, captionFont);
  if (!layout.note.empty()) note_ = MakeLabel(this, layout.note, captionFont);

  reset_ = new QPushButton(info.resetCaption, this);
  reset_->setFont(captionFont);
  reset_->setObjectName(info.resetCaption);
  // Enter on a focused button presses that button, as Space does.
  reset_->setAutoDefault(true);
  close_ = new QPushButton("Close", this);
  close_->setFont(captionFont);
  close_->setObjectName("Close");
  close_->setAutoDefault(true);
  close_->setDefault(true);
  const int right = layout.clientWidth - 6;
  close_->setGeometry(right - 89, layout.clientHeight - 29, 89, 25);
  reset_->setGeometry(right - 89, layout.clientHeight - 50, 89, 17);
  reset_->installEventFilter(this);

  connect(reset_, &QPushButton::clicked, this, [this] { ResetDimensions(true); });
  connect(close_, &QPushButton::clicked, this, &TDimensionDialog::CloseClick);
  PlaceCaptions();
}

TDimensionDialog::~TDimensionDialog() {
  // Focus changes while the children go away must not reach the field table.
  fields_.clear();
}

QLineEdit* TDimensionDialog::FieldEdit(int id) const {
  for (const FieldWidgets& f : fields_)
    if (f.field->id == id) return f.edit;
  return nullptr;
}

QPushButton* TDimensionDialog::SmallButton(int id) const {
  for (const FieldWidgets& f : fields_)
    if (f.field->id == id) return f.smallButton;
  return nullptr;
}

void TDimensionDialog::setVisible(bool visible) {
  // Laid out at the font's factors before it is placed, so that it is placed at its size.
  if (visible) ApplyFontScale(*this, ws_.display.FontScaleX, ws_.display.FontScaleY);
  // Placed beside the main window at its first showing and again whenever the font has changed
  // its size (and the main window's) since; else it opens where it was left, kept on the screen.
  if (visible && !isVisible() && parentWidget() != nullptr)
    place_.BeforeShowing(*this, *parentWidget(),
                         QSizeF(ws_.display.FontScaleX, ws_.display.FontScaleY));
  if (!visible && isVisible()) {
    // Kept as a position of our own, so that showing again does not centre it anew.
    const QPoint at = pos();
    QDialog::setVisible(false);
    move(at);
    return;
  }
  QDialog::setVisible(visible);
}

void TDimensionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

void TDimensionDialog::keyPressEvent(QKeyEvent* event) {
  // The dialog closes only through "Close" (or the window's own close box), never by Escape,
  // so that mid gear is not skipped by accident.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TDimensionDialog::FormActivate() {
  ApplyFontScale(*this, ws_.display.FontScaleX, ws_.display.FontScaleY);
  FillFields();
  close_->setFocus(Qt::OtherFocusReason);
}

// The grid in design pixels; the large font scales the whole dialog from these (FormActivate),
// captions, fields and buttons alike, so that every caption stays level with its field.
void TDimensionDialog::PlaceCaptions() {
  const DimensionDialogLayout& layout = LayoutOf(ws_, kind_);
  for (FieldWidgets& f : fields_) {
    const std::size_t col = ColumnIndex(*f.field);
    const int x = kCaptionX[col];
    f.caption->move(x, kRowHeight * (f.field->captionRow - 1));
    // A caption stops where its field begins.
    f.caption->resize(std::max(0, layout.fieldX[col] - x), f.caption->sizeHint().height());
    if (f.caption2 != nullptr) {
      f.caption2->move(x, kRowHeight * f.field->captionRow);
      f.caption2->resize(std::max(0, layout.fieldX[col] - x), f.caption2->sizeHint().height());
    }
  }
  hint1_->move(1, layout.hintY1);
  hint2_->move(1, layout.hintY2);
  if (note_ != nullptr) note_->move(layout.noteX, layout.noteY);
}

// A value longer than its field shows its start: the digits before the point matter most.
void TDimensionDialog::FillFields() {
  for (FieldWidgets& f : fields_) {
    f.edit->setText(Text(FieldText(FieldValue(ws_, *f.field))));
    f.edit->setCursorPosition(0);
  }
}

bool TDimensionDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == reset_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // The reset already runs when the button goes down, without emptying the undo stack; the
    // completed click runs it again in full.
    ResetDimensions(false);
    return false;
  }
  for (FieldWidgets& f : fields_) {
    if (watched != f.edit) continue;
    if (event->type() == QEvent::KeyPress) return FieldKeyPress(f, static_cast<QKeyEvent*>(event));
    // The middle button pastes the X11 selection into a line edit.
    if ((event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonPress) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
      return true;
    if (event->type() == QEvent::FocusOut) FieldExit(f);
    return false;
  }
  return QDialog::eventFilter(watched, event);
}

// True when the key is eaten.
bool TDimensionDialog::FieldKeyPress(FieldWidgets& f, QKeyEvent* event) {
  // Shift+Insert pastes without typing a character the filter could refuse.
  if (event->matches(QKeySequence::Paste)) return true;
  const char key = TypedChar(event);
  if (key == 0) return false;
  const std::string text = f.edit->text().toStdString();
  // Where the key goes in: a typed key replaces the selection.
  const int cursor =
      f.edit->hasSelectedText() ? f.edit->selectionStart() : f.edit->cursorPosition();
  switch (FilterFieldKey(ws_.dynamic, *f.field, key, text,
                         static_cast<std::size_t>(std::max(cursor, 0)))) {
    case KeyVerdict::Accept: return false;
    case KeyVerdict::MoveFocusToClose: close_->setFocus(Qt::TabFocusReason); return true;
    case KeyVerdict::Drop: return true;
  }
  return true;
}

void TDimensionDialog::FieldExit(FieldWidgets& f) {
  f.edit->setCursorPosition(0);
  const CommitResult r = CommitField(ws_, *f.field, f.edit->text().toStdString());
  if (r.revArmRangeChanged) emit revArmRangeChanged(r.revArmRange.min, r.revArmRange.max);
}

void TDimensionDialog::ResetDimensions(bool clearUndo) {
  ResetDialogDimensions(ws_, kind_, clearUndo);
  if (InfoOf(kind_).resetSetsRevArmRange) {
    const RevArmScrollRange range = ReverseRangeOf(ws_).ScrollRange();
    emit revArmRangeChanged(range.min, range.max);
  }
  FillFields();
}

void TDimensionDialog::CloseClick() {
  CloseDimensionDialog(ws_);
  emit closedAtMidGear();
  accept();
}

}  // namespace gearsim
