/*
 * Owns the QApplication and the main form for one run, and keeps the application's title in a
 * function-local static. The title lives apart from the toolkit object, so it can be set and read
 * before or after that object exists. missingDisplayReason checks only environment variables.
 */
#include "platform/forms/application.h"

#include <cstdlib>

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QWidget>

#include "platform/forms/translations.h"

namespace platform::forms {

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return value && *value;
}

// Not the toolkit's application display name, which it would append to every window's
// caption.
std::string& titleOfApplication() {
  static std::string title;
  return title;
}

}  // namespace

void setApplicationTitle(const std::string& title) {
  titleOfApplication() = title;
}

const std::string& applicationTitle() {
  return titleOfApplication();
}

std::optional<std::string> missingDisplayReason() {
  // Any one of the three is enough; QT_QPA_PLATFORM alone allows a platform such as offscreen with
  // no display at all.
  if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return std::nullopt;
  return "нет экрана: не заданы ни DISPLAY, ни WAYLAND_DISPLAY";
}

// argc_ and argv_ are declared before application_, so they are initialised first. QApplication
// keeps references to them, so they must live as long as it does.
TApplication::TApplication(char* programName)
    : argv_{programName, nullptr}, application_(std::make_unique<QApplication>(argc_, argv_)) {
  installRussianTranslations();
}

TApplication::~TApplication() {
  mainForm_.reset();  // before the application object it needs
}

void TApplication::adoptMainForm(std::unique_ptr<QWidget> form) {
  mainForm_ = std::move(form);
}

void TApplication::setDesktopIdentity(const std::string& desktopName, const std::string& iconPath) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(desktopName));
  QApplication::setWindowIcon(QIcon(QString::fromStdString(iconPath)));
}

int TApplication::run() {
  mainForm_->show();
  return QApplication::exec();
}

}  // namespace platform::forms
