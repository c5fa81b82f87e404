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
  KeyChar key = *typed;
  const bool completed = !onKeyPress || runControlHandler(this, [&] { onKeyPress(key); });
  if (completed && key != NoKey) {
    takeTyped(*event, key);
  } else {
    event->accept();  // discarded: the field receives nothing
  }
}

// The field takes a character let through as the key that types it does, except that
// Backspace erases whichever key typed it (Ctrl+H too), as in a Windows edit control.
void TEdit::takeTyped(QKeyEvent& event, KeyChar key) {
  if (key != BackspaceKey || event.key() == Qt::Key_Backspace) {
    QLineEdit::keyPressEvent(&event);
    return;
  }
  QKeyEvent backspace(event.type(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"),
                      event.isAutoRepeat(), event.count());
  QLineEdit::keyPressEvent(&backspace);
  event.setAccepted(backspace.isAccepted());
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
