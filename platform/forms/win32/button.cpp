#include "platform/forms/button.h"

#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

constexpr UINT_PTR EnterId = 1;

// Never the default push button: the form answers no DM_GETDEFID, so Enter elsewhere does
// not press it; Enter or Space on it while it has the focus does.
struct ButtonNative : TControl::Native {
  ButtonNative(TForm& form, Rect bounds)
      : Native(
            form,
            win32::createChild(form, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, bounds),
            bounds) {
    SetWindowSubclass(window, &enterProcedure, EnterId, reinterpret_cast<DWORD_PTR>(this));
  }

  ~ButtonNative() override { RemoveWindowSubclass(window, &enterProcedure, EnterId); }

  void command(HWND /*from*/, int code) override {
    if (code == BN_CLICKED && button) form.runHandler(button->onClick);
  }

  // Enter on the focused button presses it at once: the dialog manager would hand it to the
  // form as its default button's, which the form has not.
  static LRESULT CALLBACK enterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR /*id*/, DWORD_PTR data) {
    auto& self = *reinterpret_cast<ButtonNative*>(data);
    const bool plain = !(GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_SHIFT) & 0x8000) &&
                       !(GetKeyState(VK_MENU) & 0x8000);
    if (message == WM_GETDLGCODE) {
      LRESULT code = DefSubclassProc(window, message, wParam, lParam);
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
      return code;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
      if (plain && IsWindowEnabled(window)) self.command(window, BN_CLICKED);
      return 0;
    }
    if (message == WM_CHAR && wParam == '\r') return 0;  // no beep
    return DefSubclassProc(window, message, wParam, lParam);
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
