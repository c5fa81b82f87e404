#include "platform/forms/edit.h"

#include <QKeyEvent>

#include "platform/forms/form.h"

namespace platform::forms {

TEdit::TEdit(QWidget* parent, const QRect& bounds) : QLineEdit(parent) {
  setGeometry(bounds);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  const std::optional<KeyChar> typed = keyCharOf(*event);
  if (!typed) {
    editWithoutTyping(*event);
    return;
  }
  if (!onKeyPress) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  KeyChar key = *typed;
  const bool completed = runControlHandler(this, [&] { onKeyPress(key); });
  if (completed && key != NoKey) {
    QLineEdit::keyPressEvent(event);
  } else {
    event->accept();  // discarded: the field receives nothing
  }
}

// The field's own handling of a key that types no character: it may move, select, delete or
// paste, but it never inserts the event's text, so that Alt+5 or Ctrl+1 puts nothing in.
void TEdit::editWithoutTyping(QKeyEvent& event) {
  QKeyEvent textless(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                     event.nativeVirtualKey(), event.nativeModifiers(), QString(),
                     event.isAutoRepeat(), event.count(), event.device());
  QLineEdit::keyPressEvent(&textless);
  event.setAccepted(textless.isAccepted());
}

}  // namespace platform::forms
