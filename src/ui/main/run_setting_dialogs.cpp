// Windows of the run-setting and graphic zoom dialogs.
#include "ui/main/run_setting_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/run_dialogs.h"
#include "model/workspace.h"
#include "ui/main/large_font_layout.h"
#include "ui/main/typed_key.h"

namespace gearsim {

namespace {

// Room a title bar takes besides its text: the window menu, the three buttons and the margins.
constexpr int kTitleBarAllowance = 140;

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

NumberEntryDialog::NumberEntryDialog(const Layout& layout, QWidget* parent)
    : QDialog(parent),
      allowMinus_(layout.allowMinus),
      okIsDefault_(layout.okIsDefault),
      editFocused_(layout.editFocused) {
  setWindowTitle(Q(layout.caption));
  setModal(true);
  auto* outer = new QVBoxLayout(this);

  auto* values = new QGridLayout;
  for (int i = 0; i < layout.valueLabels && i < 5; ++i) {
    auto* label = new QLabel(this);
    labels_[static_cast<std::size_t>(i)] = label;
    // Two rows: left, middle and right on top; left and right below.
    const int row = i < 3 ? 0 : 1;
    const int column = i < 3 ? i : (i == 3 ? 0 : 2);
    values->addWidget(label, row, column);
  }
  outer->addLayout(values);

  for (std::string_view text : layout.fixedLabels)
    if (!text.empty()) outer->addWidget(new QLabel(Q(text), this));

  auto* entry = new QHBoxLayout;
  entry->addWidget(new QLabel(Q(dialog_text::kEnter), this));
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Edit1");
  // Only typed keys reach the edit, through the key filter: no drop and no context-menu paste.
  edit_->setContextMenuPolicy(Qt::NoContextMenu);
  edit_->setAcceptDrops(false);
  edit_->installEventFilter(this);
  SelectAllOnFocus(edit_);
  entry->addWidget(edit_);
  outer->addLayout(entry);

  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(Q(dialog_text::kOk), this);
  cancel_ = new QPushButton(Q(dialog_text::kCancel), this);
  // Enter presses the focused button ("Cancel" at first); in the edit it presses "OK" only
  // where "OK" is the default button. Escape always cancels.
  ok_->setAutoDefault(true);
  cancel_->setAutoDefault(true);
  ok_->setDefault(layout.okIsDefault);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  outer->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, [this] {
    OKClick();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // The window manager shows the whole title only on a dialog wide enough for it and the title
  // bar's buttons; the dialog's own contents may need less.
  setMinimumWidth(std::max(sizeHint().width(),
                           fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarAllowance));
}

void NumberEntryDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
  // The texts and the font set on activation may need more room than the dialog had.
  if (layout() != nullptr) layout()->activate();
  resize(size().expandedTo(minimumSizeHint()));
  if (editFocused_) {
    edit_->setFocus(Qt::OtherFocusReason);
  } else {
    cancel_->setFocus();
  }
}

bool NumberEntryDialog::eventFilter(QObject* watched, QEvent* event) {
  // The middle button pastes the X11 selection, which no key filter sees.
  if (watched == edit_ &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
    return true;
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+V and Shift+Insert would put any text in the edit past the filter: pasting is
    // refused, as in the dimension dialogs.
    if (key->matches(QKeySequence::Paste)) return true;
    // Enter in the edit presses "OK" only where it is the default button; elsewhere it is a
    // key like any other the filter drops (Qt would otherwise press some auto-default button).
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !okIsDefault_) return true;
    const QString text = key->text();
    // Only typed characters pass the filter; editing and dialog keys (arrows, Delete, Enter,
    // Escape, Tab) keep their usual meaning.
    const bool typed = text.size() == 1 && (text.at(0).isPrint() || text.at(0) == u'\b') &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed) {
      const QChar ch = text.at(0);
      const char c = ch.unicode() < 128 ? static_cast<char>(ch.unicode()) : '\0';
      const int cursor =
          edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
      if (c == '\0' || !AcceptRunDialogKey(edit_->text().toStdString(), c, allowMinus_,
                                           static_cast<std::size_t>(std::max(cursor, 0))))
        return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// --- TRevPos ------------------------------------------------------------------------------

TRevPos::TRevPos(Workspace& ws, RunControls& controls, QWidget* parent)
    : NumberEntryDialog({dialog_text::kRevPosCaption, true, false, 5, {}}, parent),
      ws_(ws),
      controls_(controls) {}

void TRevPos::FormActivate() {
  ApplyFontScale(*this, ws_.display.FontScaleX, ws_.display.FontScaleY);
  const RevPosTexts t = RevPosActivate(ws_);
  for (int i = 0; i < 5; ++i) ValueLabel(i)->setText(QString::fromStdString(t.labels[i]));
  Edit1()->setText(QString::fromStdString(t.edit));
}

void TRevPos::OKClick() { RevPosOk(ws_, controls_, Edit1()->text().toStdString()); }

// --- TDrivAng -----------------------------------------------------------------------------

TDrivAng::TDrivAng(Workspace& ws, RunControls& controls, QWidget* parent)
    : NumberEntryDialog({dialog_text::kDrivAngCaption,
                         false,
                         true,
                         0,
                         {dialog_text::kDrivAngMin, dialog_text::kDrivAngMax, {}}},
                        parent),
      ws_(ws),
      controls_(controls) {}

void TDrivAng::FormActivate() {
  ApplyFontScale(*this, ws_.display.FontScaleX, ws_.display.FontScaleY);
  Edit1()->setText(QString::fromStdString(DrivAngActivate(ws_.run)));
}

void TDrivAng::OKClick() { DrivAngOk(ws_.run, controls_, Edit1()->text().toStdString()); }

// --- TStpAng ------------------------------------------------------------------------------

TStpAng::TStpAng(Workspace& ws, RunControls& controls, QWidget* parent)
    : NumberEntryDialog({dialog_text::kStpAngCaption,
                         false,
                         true,
                         0,
                         {dialog_text::kStpAngMin, dialog_text::kStpAngMax, {}}},
                        parent),
      ws_(ws),
      controls_(controls) {}

void TStpAng::FormActivate() {
  ApplyFontScale(*this, ws_.display.FontScaleX, ws_.display.FontScaleY);
  Edit1()->setText(QString::fromStdString(StpAngActivate(ws_.run)));
}

void TStpAng::OKClick() { StpAngOk(ws_.run, controls_, Edit1()->text().toStdString()); }

// --- TGraphZoom ---------------------------------------------------------------------------

TGraphZoom::TGraphZoom(Workspace& ws, QWidget* parent)
    : NumberEntryDialog(
          // Opens with the figure selected in the edit; Enter there is "OK".
          {dialog_text::kGraphZoomCaption,
           false,
           true,
           0,
           {dialog_text::kGraphZoomMin, dialog_text::kGraphZoomMax, dialog_text::kGraphZoomNote},
           true},
          parent),
      ws_(ws) {}

void TGraphZoom::FormActivate() {
  ApplyFontScale(*this, ws_.display.FontScaleX, ws_.display.FontScaleY);
  Edit1()->setText(QString::fromStdString(GraphZoomActivate(ws_.view)));
}

void TGraphZoom::OKClick() { GraphZoomOk(ws_.view, Edit1()->text().toStdString()); }

}  // namespace gearsim
