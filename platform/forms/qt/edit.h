// TEdit: a one-line text field whose key-press event sees each typed character before the
// field does and may discard it.
#pragma once

#include <functional>
#include <string>

#include <QLineEdit>

#include "platform/forms/qt/key_char.h"

namespace platform::forms {

class TEdit : public QLineEdit {
 public:
  // REQUIRES: parent is the form or a control on it; it owns the field.
  TEdit(QWidget* parent, const QRect& bounds);

  // Runs through the form's dispatch for every key that types a character (see
  // key_char.h), before the field takes it. Setting the character to NoKey discards it;
  // any other change is not supported. A handler that raises an error discards it too.
  // A Backspace let through erases as the Backspace key does, whichever key typed it.
  // Keys that type no character go to the field unfiltered, as keys that edit or move
  // (Delete, arrows, Home, End, Shift+Insert): their text, if any, is never inserted.
  // Characters that an input method commits (a dead key, a Compose sequence) come here one
  // by one, each as if typed, and only the ones let through go in. A paste is not filtered.
  std::function<void(KeyChar& key)> onKeyPress;

  // UTF-8.
  std::string text() const { return QLineEdit::text().toStdString(); }
  void setText(const std::string& text) { QLineEdit::setText(QString::fromStdString(text)); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // Runs the handler on key; returns whether it lets key through.
  bool filter(KeyChar& key);
  void takeTyped(QKeyEvent& event, KeyChar key);
  void takeCommitted(KeyChar key);
  void editWithoutTyping(QKeyEvent& event);
};

}  // namespace platform::forms
