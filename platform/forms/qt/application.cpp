/*
 * Wraps the toolkit's application object. It tells whether there is a display to run on, keeps the
 * command line alive as long as the application, takes a default title from the program's file
 * name, installs Russian translations and runs the main form's event loop.
 */
#include "platform/forms/application.h"

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QIcon>
#include <QString>

#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/translations.h"

namespace platform::forms {

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

std::optional<std::string> missingDisplayReason() {
  // Any one of the three variables is enough; a variable set to an empty string counts as unset.
  if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return std::nullopt;
  return "нет экрана: не заданы ни DISPLAY, ни WAYLAND_DISPLAY";
}

// The toolkit keeps the command line it is given for the whole run.
struct TApplication::Native {
  explicit Native(const std::string& programName)
      : name(programName), argv{name.data(), nullptr}, application(argc, argv) {}

  std::string name;
  int argc = 1;
  char* argv[2];
  QApplication application;
};

TApplication::TApplication(const std::string& programName)
    : native_(std::make_unique<Native>(programName)) {
  // A title set before the application keeps priority over the program's name.
  if (applicationTitle().empty())
    setApplicationTitle(std::filesystem::path(programName).filename().string());
  qt::installRussianTranslations();
}

TApplication::~TApplication() {
  mainForm_.reset();  // before the application object it needs
}

void TApplication::setDesktopIdentity(const std::string& desktopName, const std::string& iconName) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(desktopName));
  QApplication::setWindowIcon(QIcon(QString::fromStdString(":/icons/" + iconName + ".png")));
}

int TApplication::run() {
  mainForm_->show();
  return QApplication::exec();
}

}  // namespace platform::forms
