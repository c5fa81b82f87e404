// TForm: a top-level window with an activation event, on which every other control sits.
// It is also the one place where control handlers run: dispatch() catches the errors that
// a handler raises and shows them in the standard error report, so that no error unwinds
// through the toolkit (its libraries are built without exception support).
// Not thread-safe: a form and its controls live on the window thread.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

namespace platform::forms {

class TForm : public QWidget {
 public:
  explicit TForm(QWidget* parent = nullptr);

  // Runs when the window has become the application's active window: once when it is first
  // shown (even where the window system never activates it) and again whenever it becomes
  // active after losing that to another window. Returning from the error report does not
  // count, so a failing activation handler shows one report, not one after another.
  std::function<void()> onActivate;

  // Runs handler. An error that it raises stops it there and goes to the standard error
  // report; afterwards the window is active again and the focus back where it was.
  // Returns whether the handler ran to its end.
  bool dispatch(const std::function<void()>& handler) noexcept;

  // Runs the first activation now if the window has been shown and it has not run yet, so
  // that no input handler can run before it.
  void ensureActivated() noexcept;

  // The form that a control sits on, or null.
  static TForm* of(QWidget* control);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void activate() noexcept;
  void reportError(const std::string& message) noexcept;

  bool shown_ = false;
  bool activatedOnce_ = false;
  bool activationDue_ = true;  // the next activation of the window runs onActivate
  int openReports_ = 0;
};

// Runs the handler of an input event of control: first the window's first activation if it
// is still due, then the handler through the form's dispatch. Returns whether the handler
// ran to its end; true when there is no handler or no form.
bool runControlHandler(QWidget* control, const std::function<void()>& handler) noexcept;

}  // namespace platform::forms
