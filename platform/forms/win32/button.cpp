#include "platform/forms/button.h"

#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

// Never the default push button: the form answers no DM_GETDEFID, so Enter elsewhere does
// not press it; Enter or Space on it while it has the focus does.
struct ButtonNative : TControl::Native {
  ButtonNative(TForm& form, Rect bounds)
      : Native(
            form,
            win32::createChild(form, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, bounds),
            bounds) {}

  void command(HWND /*from*/, int code) override {
    if (code == BN_CLICKED && button) form.runHandler(button->onClick);
  }

  TButton* button = nullptr;
};

}  // namespace

TButton::TButton(TForm& form, Rect bounds, const std::string& caption)
    : TControl(form, std::make_unique<ButtonNative>(form, bounds)), caption_(caption) {
  auto& n = static_cast<ButtonNative&>(native());
  n.button = this;
  SetWindowTextW(n.window, win32::widen(caption).c_str());
}

TButton::~TButton() = default;

}  // namespace platform::forms
