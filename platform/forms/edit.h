// TEdit: a one-line text field whose key-press event sees each typed character before the
// field does and may discard it.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/control.h"
#include "platform/forms/key_char.h"

namespace platform::forms {

class TEdit : public TControl {
 public:
  // Starts empty.
  TEdit(TForm& form, Rect bounds);
  ~TEdit() override;

  // Runs through the form's runHandler for every key that types a character (see
  // key_char.h), before the field takes it. Setting the character to NoKey discards it;
  // any other change is not supported. A handler that raises an error discards it too.
  // A Backspace let through erases as the Backspace key does, whichever key typed it (Ctrl+H
  // too); other control characters let through put nothing in.
  // Keys that type no character go to the field unfiltered, as keys that edit or move
  // (Delete, arrows, Home, End, Shift+Insert): their text, if any, is never inserted.
  // Characters that an input method commits (a dead key, a Compose sequence, a word) come
  // here one by one, each as if typed against the field as the ones before it left it, and
  // only the ones let through go in. A paste (Shift+Insert, the context menu) is not filtered.
  std::function<void(KeyChar& key)> onKeyPress;

  // UTF-8. Setting the text runs no handler.
  std::string text() const;
  void setText(const std::string& text);
};

}  // namespace platform::forms
