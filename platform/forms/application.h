// TApplication: the application object. It initialises the window system, creates the main
// form, shows it and runs the event loop until the form is closed. One per process, on the
// thread that runs main.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/forms/form.h"

namespace platform::forms {

// Why no window can be opened here, in Russian, or nothing. Where windows need a display
// server, none is named in the environment and the backend was not told to draw without one,
// the reason says so; where the system always has a desktop, there is none.
std::optional<std::string> missingDisplayReason();

class TApplication {
 public:
  // Initialises the window system. It is handed only the program's name, never the command
  // line, so that no argument changes the window. The toolkit's own texts (a field's context
  // menu, the buttons it draws) are Russian from here on, whatever the user's locale.
  explicit TApplication(const std::string& programName);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Names the program to the desktop: desktopName is its desktop entry without ".desktop"
  // (nothing on Windows), iconName the icon that every window of the program carries, as the
  // program's resources hold it (window/CMakeLists.txt builds them in).
  void setDesktopIdentity(const std::string& desktopName, const std::string& iconName);

  // Creates the main form; the application owns it until the end of the run.
  template <class Form, class... Args>
  Form* createForm(Args&&... args) {
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    Form* created = form.get();
    mainForm_ = std::move(form);
    return created;
  }

  // Shows the main form and handles events until it is closed. Returns the exit status.
  // REQUIRES: a form has been created.
  int run();

  struct Native;

 private:
  std::unique_ptr<Native> native_;
  std::unique_ptr<TForm> mainForm_;  // after native_: destroyed first
};

// The application's title, UTF-8, which the standard error report bears. Until it is set,
// it is the name of the program that TApplication was given, or "" where there is none.
// Process-wide; window thread only.
const std::string& applicationTitle();
void setApplicationTitle(const std::string& title);

}  // namespace platform::forms
