#include "platform/forms/button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"

namespace platform::forms {

namespace {

// The push button behind a TButton. The toolkit presses a button by Enter only where it is a
// dialog's default, which a form's buttons are not.
class ButtonWidget : public QPushButton {
 public:
  ButtonWidget(const std::string& caption, QWidget* parent)
      : QPushButton(QString::fromStdString(caption), parent) {
    setAutoDefault(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      event->accept();
      if (isEnabled()) click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

TButton::TButton(TForm& form, Rect bounds, const std::string& caption)
    : TControl(form, std::make_unique<Native>(new ButtonWidget(caption, &qt::widgetOf(form)))),
      caption_(caption) {
  auto& button = qt::widgetAs<QPushButton>(*this);
  button.setGeometry(qt::toQRect(bounds));
  QObject::connect(&button, &QPushButton::clicked, &button,
                   [this] { this->form().runHandler(onClick); });
}

TButton::~TButton() = default;

}  // namespace platform::forms
