#include "platform/forms/qt/button.h"

#include "platform/forms/qt/form.h"

namespace platform::forms {

TButton::TButton(QWidget* parent, const QRect& bounds, const std::string& caption)
    : QPushButton(QString::fromStdString(caption), parent) {
  setGeometry(bounds);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { runControlHandler(this, onClick); });
}

}  // namespace platform::forms
