#include "platform/forms/button.h"

#include <QKeyEvent>

#include "platform/forms/form.h"

namespace platform::forms {

TButton::TButton(QWidget* parent, const QRect& bounds, const std::string& caption)
    : QPushButton(QString::fromStdString(caption), parent) {
  setGeometry(bounds);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { runControlHandler(this, onClick); });
}

// The toolkit presses a button by Enter only where it is a dialog's default, which a form's
// buttons are not.
void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    if (isEnabled()) click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace platform::forms
