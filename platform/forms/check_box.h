// TCheckBox: a check box whose caption wraps within its bounds, at spaces, into as many
// lines as it needs; a click anywhere on the box or its caption toggles it. A screen reader
// reads the caption whole, not in the lines it is drawn in.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace platform::forms {

class TCheckBox : public TControl {
 public:
  // Starts unchecked.
  TCheckBox(TForm& form, Rect bounds, const std::string& caption);
  ~TCheckBox() override;

  // Runs through the form's runHandler when the player turns the box on or off, by mouse
  // or by Space, after the check mark has changed.
  std::function<void()> onClick;

  // UTF-8, as given.
  const std::string& caption() const { return caption_; }

  // Setting the state runs no handler.
  bool checked() const;
  void setChecked(bool checked);

 private:
  std::string caption_;
};

}  // namespace platform::forms
