#include "platform/forms/button.h"

#include <QPushButton>

#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"

namespace platform::forms {

TButton::TButton(TForm& form, Rect bounds, const std::string& caption)
    : TControl(form, std::make_unique<Native>(
                         new QPushButton(QString::fromStdString(caption), &qt::widgetOf(form)))),
      caption_(caption) {
  auto& button = qt::widgetAs<QPushButton>(*this);
  button.setGeometry(qt::toQRect(bounds));
  button.setAutoDefault(false);
  QObject::connect(&button, &QPushButton::clicked, &button,
                   [this] { this->form().runHandler(onClick); });
}

TButton::~TButton() = default;

}  // namespace platform::forms
