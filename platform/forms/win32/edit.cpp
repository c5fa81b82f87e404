#include "platform/forms/edit.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

constexpr UINT_PTR FilterId = 1;

struct EditNative : TControl::Native {
  EditNative(TForm& form, Rect bounds)
      : Native(form,
               win32::createChild(form, L"EDIT", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                                  WS_EX_CLIENTEDGE, bounds),
               bounds) {
    SetWindowSubclass(window, &filterProcedure, FilterId, reinterpret_cast<DWORD_PTR>(this));
  }
  ~EditNative() override { RemoveWindowSubclass(window, &filterProcedure, FilterId); }

  static LRESULT CALLBACK filterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR /*id*/, DWORD_PTR data);
  // A character the system typed, before the field takes it.
  LRESULT typed(WPARAM unit, LPARAM lParam);
  void take(KeyChar key, LPARAM lParam);

  TEdit* edit = nullptr;
  wchar_t pendingHigh = 0;  // the first half of a character beyond the 16-bit plane
};

LRESULT CALLBACK EditNative::filterProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR data) {
  auto& self = *reinterpret_cast<EditNative*>(data);
  switch (message) {
    case WM_CHAR:
      return self.typed(wParam, lParam);
    case WM_GETDLGCODE: {
      // Enter and Escape are characters for the key-press event, not the dialog manager's
      // default and cancel buttons.
      LRESULT code = DefSubclassProc(window, message, wParam, lParam);
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg && msg->message == WM_KEYDOWN &&
          (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    default:
      return DefSubclassProc(window, message, wParam, lParam);
  }
}

LRESULT EditNative::typed(WPARAM unit, LPARAM lParam) {
  const auto c = static_cast<wchar_t>(unit);
  if (IS_HIGH_SURROGATE(c)) {
    pendingHigh = c;
    return 0;
  }
  KeyChar key = c;
  if (IS_LOW_SURROGATE(c) && pendingHigh)
    key = 0x10000 + ((static_cast<KeyChar>(pendingHigh) - 0xD800) << 10) + (c - 0xDC00);
  pendingHigh = 0;
  if (!edit || !edit->onKeyPress) {
    take(key, lParam);
    return 0;
  }
  const bool completed = form.runHandler([&] { edit->onKeyPress(key); });
  if (completed && key != NoKey) take(key, lParam);
  return 0;
}

// A Backspace erases as the Backspace key does, whichever key typed it: the selection, or
// the character before the caret. Other control characters put nothing in, Ctrl+V
// included, which the field would take for a paste.
void EditNative::take(KeyChar key, LPARAM lParam) {
  if (key == BackspaceKey) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    if (start == end && start > 0) SendMessageW(window, EM_SETSEL, start - 1, end);
    SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
    return;
  }
  if (!isPrintable(key)) return;
  if (key < 0x10000) {
    DefSubclassProc(window, WM_CHAR, key, lParam);
    return;
  }
  const KeyChar offset = key - 0x10000;
  DefSubclassProc(window, WM_CHAR, 0xD800 + (offset >> 10), lParam);
  DefSubclassProc(window, WM_CHAR, 0xDC00 + (offset & 0x3FF), lParam);
}

}  // namespace

TEdit::TEdit(TForm& form, Rect bounds)
    : TControl(form, std::make_unique<EditNative>(form, bounds)) {
  static_cast<EditNative&>(native()).edit = this;
}

TEdit::~TEdit() = default;

std::string TEdit::text() const {
  return win32::narrow(win32::windowText(native().window));
}

void TEdit::setText(const std::string& text) {
  SetWindowTextW(native().window, win32::widen(text).c_str());
}

}  // namespace platform::forms
