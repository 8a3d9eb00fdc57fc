// Key presses as the characters the number-field rules judge.
#include "ui/main/typed_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "controls/dimension_field_edit.h"

namespace gearsim {

namespace {

// Selects the text after the focus event and the press that gave it have been handled: a press
// puts the cursor where it lands, which would undo a selection made at once.
class SelectAllFilter final : public QObject {
 public:
  explicit SelectAllFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit_ && event->type() == QEvent::FocusIn) {
      QTimer::singleShot(0, edit_, [edit = QPointer<QLineEdit>(edit_)] {
        if (edit && edit->hasFocus()) edit->selectAll();
      });
    }
    return false;
  }

 private:
  QLineEdit* edit_;
};

}  // namespace

void SelectAllOnFocus(QLineEdit* edit) { new SelectAllFilter(edit); }

char TypedChar(const QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) return 0;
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
