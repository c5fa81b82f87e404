// The characters that a one-line field's key-press event receives. The event sees keys the
// way a Windows edit control is handed them: a character for every key that types one,
// control characters for Enter, Ctrl+Enter (line feed), Backspace and Ctrl with a letter,
// characters of the layout for AltGr (or Ctrl+Alt), and nothing at all for Alt with a key
// or for keys that only edit or move (Delete, arrows, Home, End, Shift+Insert).
#pragma once

#include <optional>

#include <QtCore/qnamespace.h>

class QKeyEvent;
class QString;

namespace platform::forms {

// One typed character, as a Unicode code point. NoKey (0) marks a discarded character.
using KeyChar = char32_t;

inline constexpr KeyChar NoKey = 0;
inline constexpr KeyChar BackspaceKey = 8;
inline constexpr KeyChar EnterKey = 13;

// Whether c is a character that a field shows, not a control character.
bool isPrintable(KeyChar c);

// The character that a key with these modifiers types, or nothing for a key that types
// none. Taken from the key and its modifiers first and from the text only for printable
// keys, since the text of Ctrl with a letter differs between window systems.
std::optional<KeyChar> keyCharOf(int key, Qt::KeyboardModifiers modifiers, const QString& text);

std::optional<KeyChar> keyCharOf(const QKeyEvent& event);

}  // namespace platform::forms
