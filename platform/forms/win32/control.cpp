/*
 * Ties each control to its Win32 child window, which carries a property pointing back to the
 * control's native part, so a window handle leads back to the control. A control registers with
 * its form on construction and places itself at once, using the form's font, zoom and DPI scale.
 * It leaves the form's control list and tab order when destroyed. Focus asked for before the form
 * is shown is held by the form until it shows.
 */
#include "platform/forms/control.h"

#include <algorithm>

#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace win32 {

namespace {

constexpr const wchar_t* NativeProperty = L"platform.forms.native";

}  // namespace

void attach(HWND window, TControl::Native* native) {
  SetPropW(window, NativeProperty, native);
}

TControl::Native* nativeOf(HWND window) {
  // A null window gives null without asking the system, and a window never attached has no such
  // property, so it gives null as well.
  return window ? static_cast<TControl::Native*>(GetPropW(window, NativeProperty)) : nullptr;
}

HWND createChild(TForm& form, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                 const Rect& bounds) {
  const TForm::Native& owner = form.native();
  const RECT place = owner.toScreen(bounds);
  // The bounds are in design units and are turned into client pixels of the form by toScreen.
  // WS_VISIBLE makes the child show along with its form.
  return CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, place.left,
                         place.top, place.right - place.left, place.bottom - place.top,
                         owner.window, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace win32

TControl::Native::Native(TForm& form, HWND window, Rect bounds)
    : form(form), window(window), bounds(bounds) {
  win32::attach(window, this);
}

TControl::Native::~Native() {
  if (window) {
    // The property is removed before the window goes, so that nativeOf on this handle no longer
    // reaches a native part being destroyed.
    RemovePropW(window, L"platform.forms.native");
    DestroyWindow(window);
  }
}

bool TControl::Native::owns(HWND from) const {
  const std::vector<HWND> all = windows();
  return std::find(all.begin(), all.end(), from) != all.end();
}

void TControl::Native::place() {
  const TForm::Native& owner = form.native();
  // Each placing makes a new font from the control's own font, or else the form's, at the form's
  // current zoom and DPI scale, so a change of either takes effect here.
  font = FontHandle(win32::makeFont(ownFont ? *ownFont : owner.font, owner.zoom, owner.dpiScale));
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  const RECT r = owner.toScreen(bounds);
  SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, TRUE);
}

std::string TControl::Native::shownLines() const {
  std::string lines;
  for (const char c : win32::narrow(win32::windowText(window)))
    if (c != '\r') lines += c;
  return lines;
}

Rect TControl::Native::shown() const {
  // This reports the design bounds at the form's zoom, not the window's real rectangle, so a check
  // box widened to fit its caption still reports its design width.
  return zoomed(bounds, form.native().zoom);
}

TControl::TControl(TForm& form, std::unique_ptr<Native> native)
    : form_(form), native_(std::move(native)) {
  native_->control = this;
  form.native().controls.push_back(this);
  native_->place();
}

TControl::~TControl() {
  auto& controls = form_.native().controls;
  controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
  auto& tabOrder = form_.native().tabOrder;
  // Removing the control from both lists keeps the form from reaching a destroyed control. The
  // native part, and with it the window, is destroyed after this body.
  tabOrder.erase(std::remove(tabOrder.begin(), tabOrder.end(), this), tabOrder.end());
}

Rect TControl::bounds() const {
  return native_->shown();
}

const Font& TControl::font() const {
  return native_->ownFont ? *native_->ownFont : form_.font();
}

void TControl::setFont(const Font& font) {
  native_->ownFont = font;
  native_->place();
}

bool TControl::enabled() const {
  return IsWindowEnabled(native_->window);
}

void TControl::setEnabled(bool enabled) {
  // enabled() asks only the main window, but this changes every window the native part lists, so a
  // control made of several windows is enabled as one.
  for (HWND window : native_->windows()) EnableWindow(window, enabled);
}

bool TControl::focused() const {
  return native_->owns(GetFocus());
}

void TControl::setFocus() {
  TForm::Native& owner = form_.native();
  HWND target = native_->focusWindow();
  // The target is kept in focusAtShow for the form to focus once it is shown.
  if (!owner.shown) {
    owner.focusAtShow = target;
    return;
  }
  SetFocus(target);
}

}  // namespace platform::forms
