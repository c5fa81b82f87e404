#include "platform/forms/qt/key_char.h"

#include <QKeyEvent>
#include <QString>

namespace platform::forms::qt {

namespace {

constexpr KeyChar LineFeedKey = 10;  // what Ctrl+Enter types
constexpr KeyChar EscapeKey = 27;
constexpr KeyChar DeleteChar = 127;  // what Ctrl+Backspace types

}  // namespace

std::optional<KeyChar> keyCharOf(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  // Alt with a key is a menu command, not a character. Ctrl with Alt is how Windows sees
  // AltGr, so it types whatever the layout gives it, as AltGr itself does.
  if (alt && !control) return std::nullopt;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return control ? LineFeedKey : EnterKey;
    case Qt::Key_Backspace:
      return control ? DeleteChar : BackspaceKey;
    case Qt::Key_Escape:
      return EscapeKey;
    default:
      break;
  }
  if (control && !alt) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<KeyChar>(key - Qt::Key_A + 1);
    return std::nullopt;
  }
  const QList<uint> codePoints = text.toUcs4();
  if (codePoints.size() != 1 || !isPrintable(codePoints.front())) return std::nullopt;
  return static_cast<KeyChar>(codePoints.front());
}

std::optional<KeyChar> keyCharOf(const QKeyEvent& event) {
  return keyCharOf(event.key(), event.modifiers(), event.text());
}

}  // namespace platform::forms::qt
