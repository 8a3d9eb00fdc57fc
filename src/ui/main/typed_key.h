// The character a key press types, as the number-field rules of the core see it: backspace and
// delete are kBackspaceKey, Return and Enter kEnterKey, keys that only move the cursor or the focus
// (arrows, Home, End, Tab) are 0 and pass untouched, and any other character that is not one plain
// ASCII character (letters with accents, control characters such as the paste shortcut) is '\x01',
// which every rule refuses.
#pragma once

class QKeyEvent;

namespace gearsim {

char TypedChar(const QKeyEvent* event);

}  // namespace gearsim
