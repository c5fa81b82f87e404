#include "platform/forms/edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/key_char.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"

namespace platform::forms {

namespace {

// The field behind a TEdit: every typed or committed character goes to the TEdit's
// key-press handler before the field takes it.
class FieldWidget : public QLineEdit {
 public:
  FieldWidget(TEdit& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // Runs the handler on key; returns whether it lets key through.
  bool filter(KeyChar& key);
  void takeTyped(QKeyEvent& event, KeyChar key);
  void takeCommitted(KeyChar key);
  void editWithoutTyping(QKeyEvent& event);

  TEdit& owner_;
};

void FieldWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<KeyChar> typed = qt::keyCharOf(*event);
  if (!typed) {
    editWithoutTyping(*event);
    return;
  }
  KeyChar key = *typed;
  if (filter(key)) {
    takeTyped(*event, key);
  } else {
    event->accept();  // discarded: the field receives nothing
  }
}

bool FieldWidget::filter(KeyChar& key) {
  const bool completed =
      !owner_.onKeyPress || owner_.form().runHandler([&] { owner_.onKeyPress(key); });
  return completed && key != NoKey;
}

// The field takes a character let through as the key that types it does, except that
// Backspace erases whichever key typed it (Ctrl+H too), as in a Windows edit control.
void FieldWidget::takeTyped(QKeyEvent& event, KeyChar key) {
  if (key != BackspaceKey || event.key() == Qt::Key_Backspace) {
    QLineEdit::keyPressEvent(&event);
    return;
  }
  QKeyEvent backspace(event.type(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"),
                      event.isAutoRepeat(), event.count());
  QLineEdit::keyPressEvent(&backspace);
  event.setAccepted(backspace.isAccepted());
}

// Each committed character is filtered against the field as the characters before it left
// it, as a typed one would be; the input method's text still being composed follows them.
// An input method's request to replace text around the cursor is not carried out: the
// field changes only by the characters let through.
void FieldWidget::inputMethodEvent(QInputMethodEvent* event) {
  const QList<uint> committed = event->commitString().toUcs4();
  if (committed.isEmpty()) {
    QLineEdit::inputMethodEvent(event);  // only the text being composed, which is not typed
    return;
  }
  for (const uint c : committed) {
    KeyChar key = c;
    if (filter(key)) takeCommitted(key);
  }
  QInputMethodEvent composing(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&composing);
  event->accept();
}

// Control characters other than Backspace put nothing in, as their keys do.
void FieldWidget::takeCommitted(KeyChar key) {
  if (key == BackspaceKey) {
    backspace();
  } else if (isPrintable(key)) {
    QInputMethodEvent one;
    one.setCommitString(QString::fromUcs4(&key, 1));
    QLineEdit::inputMethodEvent(&one);
  }
}

// The field's own handling of a key that types no character: it may move, select, delete or
// paste, but it never inserts the event's text, so that Alt+5 or Ctrl+1 puts nothing in.
void FieldWidget::editWithoutTyping(QKeyEvent& event) {
  QKeyEvent textless(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                     event.nativeVirtualKey(), event.nativeModifiers(), QString(),
                     event.isAutoRepeat(), event.count(), event.device());
  QLineEdit::keyPressEvent(&textless);
  event.setAccepted(textless.isAccepted());
}

}  // namespace

TEdit::TEdit(TForm& form, Rect bounds)
    : TControl(form, std::make_unique<Native>(new FieldWidget(*this, &qt::widgetOf(form)))) {
  qt::widgetOf(*this).setGeometry(qt::toQRect(bounds));
}

TEdit::~TEdit() = default;

std::string TEdit::text() const {
  return qt::widgetAs<QLineEdit>(*this).text().toStdString();
}

void TEdit::setText(const std::string& text) {
  qt::widgetAs<QLineEdit>(*this).setText(QString::fromStdString(text));
}

}  // namespace platform::forms
