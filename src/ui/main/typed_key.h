// The number fields' keys and focus. TypedChar gives the character a key press types, as the
// number-field rules of the core see it: backspace and delete are kBackspaceKey, Return and Enter
// kEnterKey, keys that only move the cursor, the selection or the focus (arrows, Home, End, Tab,
// Ctrl+A) are 0 and pass untouched, and any other character that is not one plain ASCII character
// (letters with accents, control characters such as the paste shortcut) is '\x01', which every
// rule refuses.
#pragma once

class QKeyEvent;
class QLineEdit;

namespace gearsim {

char TypedChar(const QKeyEvent* event);

// A number field selects its whole text whenever it gains the focus (by a click, Tab or from
// code), so that typing replaces the figure shown instead of being put into it where the click
// landed.
void SelectAllOnFocus(QLineEdit* edit);

}  // namespace gearsim
