// TApplication: the application object. It initialises the window system, creates the main
// form, shows it and runs the event loop until the form is closed. One per process, on the
// thread that runs main.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

class QApplication;
class QWidget;

namespace platform::forms {

// Why no window can be opened here, in Russian, or nothing: on Linux a window needs an X11 or
// Wayland display, or a platform chosen through QT_QPA_PLATFORM (such as offscreen).
std::optional<std::string> missingDisplayReason();

// The application's title, which the standard error report's box bears (UTF-8). Until it is
// set, the box bears the program's name.
void setApplicationTitle(const std::string& title);
const std::string& applicationTitle();

class TApplication {
 public:
  // Initialises the window system. It is handed only the program's name, never the
  // command line, so that no argument (-reverse, -platform, -style) changes the window;
  // QT_QPA_PLATFORM still chooses the platform. Qt's own texts are Russian from here on.
  // programName must outlive the object.
  explicit TApplication(char* programName);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates the main form; the application owns it until the end of the run.
  template <class Form, class... Args>
  Form* createForm(Args&&... args) {
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    Form* created = form.get();
    adoptMainForm(std::move(form));
    return created;
  }

  // Names the program to the desktop: desktopName is its desktop entry without ".desktop",
  // iconPath a Qt resource or file of the icon that every window of the program carries.
  void setDesktopIdentity(const std::string& desktopName, const std::string& iconPath);

  // See setApplicationTitle.
  void setTitle(const std::string& title) { setApplicationTitle(title); }

  // Shows the main form and handles events until it is closed. Returns the exit status.
  // REQUIRES: a form has been created.
  int run();

 private:
  void adoptMainForm(std::unique_ptr<QWidget> form);

  int argc_ = 1;
  char* argv_[2];
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<QWidget> mainForm_;
};

}  // namespace platform::forms
