// TButton: a push button whose click runs a handler; it can be enabled and disabled. With
// the focus on it, Enter (either one) presses it at once, as Space does when let go.
#pragma once

#include <functional>
#include <string>

#include <QPushButton>

namespace platform::forms {

class TButton : public QPushButton {
 public:
  // REQUIRES: parent is the form or a control on it; it owns the button.
  TButton(QWidget* parent, const QRect& bounds, const std::string& caption);

  // Runs through the form's dispatch when the player clicks the button.
  std::function<void()> onClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform::forms
