#include "platform/forms/error_report.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace platform::forms {

void showErrorReport(QWidget* owner, std::string_view message) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                  QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                  QMessageBox::Ok, owner);
  box.setFont(owner->font());
  box.exec();
}

}  // namespace platform::forms
