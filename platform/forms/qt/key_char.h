// The Qt backend's side of key_char.h: the character that a key event of the toolkit types,
// the way a Windows edit control would be handed it.
#pragma once

#include <optional>

#include <QtCore/qnamespace.h>

#include "platform/forms/key_char.h"

class QKeyEvent;
class QString;

namespace platform::forms::qt {

// The character that a key with these modifiers types, or nothing for a key that types
// none. Taken from the key and its modifiers first and from the text only for printable
// keys, since the text of Ctrl with a letter differs between window systems.
std::optional<KeyChar> keyCharOf(int key, Qt::KeyboardModifiers modifiers, const QString& text);

std::optional<KeyChar> keyCharOf(const QKeyEvent& event);

}  // namespace platform::forms::qt
