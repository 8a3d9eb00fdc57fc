// Key presses as the characters the number-field rules judge.
#include "ui/main/typed_key.h"

#include <QKeyEvent>

#include "model/dimension_field_edit.h"

namespace gearsim {

char TypedChar(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return kBackspaceKey;  // deletes like backspace, so it marks the field as typed
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnterKey;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;  // moves the focus, which commits the field
    default: break;
  }
  const QString text = event->text();
  if (text.isEmpty()) return 0;
  const QChar c = text.at(0);
  if (text.size() != 1 || c.unicode() > 0x7e) return '\x01';
  return static_cast<char>(c.unicode());
}

}  // namespace gearsim
