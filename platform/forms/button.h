// TButton: a push button whose click runs a handler. Disabled, it draws its caption greyed,
// as the system greys a button, and takes no click. With the focus on it, Enter (either one,
// without Ctrl, Shift or Alt) presses it at once, as Space does when let go. It is never a
// default button: Enter elsewhere on the form does not press it.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace platform::forms {

class TButton : public TControl {
 public:
  TButton(TForm& form, Rect bounds, const std::string& caption);
  ~TButton() override;

  // Runs through the form's runHandler when the player clicks the button, or presses Space
  // or Enter while it has the focus.
  std::function<void()> onClick;

  // UTF-8, as given.
  const std::string& caption() const { return caption_; }

 private:
  std::string caption_;
};

}  // namespace platform::forms
