// Key filter of the overlay windows' number fields.
#include "ui/overlays/number_field_filter.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace gearsim {

namespace {

// The character a key types as the rule sees it; 0 for keys that type nothing (arrows, Home,
// End, Tab), which pass. Any other character is one the rules refuse.
char TypedKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
  }
  const QString text = event->text();
  if (text.isEmpty()) return 0;
  const QChar c = text.at(0);
  if (text.size() != 1 || c.unicode() > 0x7e) return '\x01';
  return static_cast<char>(c.unicode());
}

}  // namespace

NumberFieldFilter::NumberFieldFilter(QLineEdit* edit, KeyRule rule, ExitHandler onExit)
    : QObject(edit), edit_(edit), rule_(std::move(rule)), onExit_(std::move(onExit)) {
  edit->installEventFilter(this);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->setDragEnabled(false);
  edit->setAcceptDrops(false);
}

bool NumberFieldFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Paste)) return true;
      const char c = TypedKey(key);
      if (c == 0) return false;
      return !rule_(c, edit_->text().toStdString());
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    case QEvent::FocusOut:
      if (onExit_) onExit_(edit_->text().toStdString());
      return false;
    default: return false;
  }
}

}  // namespace gearsim
