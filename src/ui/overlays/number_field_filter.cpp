// Key filter of the overlay windows' number fields.
#include "ui/overlays/number_field_filter.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/main/typed_key.h"

namespace gearsim {

// The context menu and dropped text would reach the field without a key press, and so past the
// rule; both are switched off here.
NumberFieldFilter::NumberFieldFilter(QLineEdit* edit, KeyRule rule, ExitHandler onExit)
    : QObject(edit), edit_(edit), rule_(std::move(rule)), onExit_(std::move(onExit)) {
  edit->installEventFilter(this);
  SelectAllOnFocus(edit);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->setDragEnabled(false);
  edit->setAcceptDrops(false);
}

bool NumberFieldFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Tested before the character is looked at, so the paste shortcut is refused whatever the
      // rule says.
      if (key->matches(QKeySequence::Paste)) return true;
      const char c = TypedChar(key);
      // A key without a character, such as an arrow key, goes on to the edit.
      if (c == 0) return false;
      // The rule gets the text as it stands before the key is added. Returning true consumes a
      // refused key.
      return !rule_(c, edit_->text().toStdString());
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    case QEvent::FocusOut:
      if (onExit_) onExit_(edit_->text().toStdString());
      // The edit still has to handle the loss of focus itself, so the event is not consumed.
      return false;
    default: return false;
  }
}

}  // namespace gearsim
