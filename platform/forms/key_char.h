// The characters that a one-line field's key-press event receives. The event sees keys the
// way a Windows edit control is handed them: a character for every key that types one,
// control characters for Enter (13), Ctrl+Enter (line feed, 10), Backspace (8),
// Ctrl+Backspace (127), Escape (27) and Ctrl with a letter (1 to 26), characters of the
// layout for AltGr (or Ctrl+Alt), and nothing at all for Alt with a key, for Ctrl with a key
// that is no letter, or for keys that only edit or move (Delete, arrows, Home, End,
// Shift+Insert).
#pragma once

namespace platform::forms {

// One typed character, as a Unicode code point. NoKey (0) marks a discarded character.
using KeyChar = char32_t;

inline constexpr KeyChar NoKey = 0;
inline constexpr KeyChar BackspaceKey = 8;
inline constexpr KeyChar EnterKey = 13;

// Whether c is a character that a field shows, not a control character (C0, DEL or C1).
bool isPrintable(KeyChar c);

}  // namespace platform::forms
