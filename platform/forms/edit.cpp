#include "platform/forms/edit.h"

#include <QKeyEvent>

#include "platform/forms/form.h"

namespace platform::forms {

TEdit::TEdit(QWidget* parent, const QRect& bounds) : QLineEdit(parent) {
  setGeometry(bounds);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  const std::optional<KeyChar> typed = keyCharOf(*event);
  if (!typed || !onKeyPress) {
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

}  // namespace platform::forms
