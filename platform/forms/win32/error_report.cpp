#include "platform/forms/error_report.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

constexpr int MessageTextId = 0xFFFF;  // the message box's text
constexpr UINT_PTR ShownTimer = 1;
// Room kept in the work area for the box's frame, caption, icon, margins and OK button, in
// pixels of design.
constexpr int FrameAllowanceWidth = 160;
constexpr int FrameAllowanceHeight = 140;

ErrorReportHook& testHook() {
  static ErrorReportHook hook;
  return hook;
}

// The density of the form that shows the reports, for the test's geometry.
double reportScale = 1;

Rect inDesign(const RECT& r) {
  auto d = [](LONG v) { return static_cast<int>(v / reportScale + (v < 0 ? -0.5 : 0.5)); };
  return {d(r.left), d(r.top), d(r.right - r.left), d(r.bottom - r.top)};
}

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

Font fontOf(HWND window) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  LOGFONTW logical{};
  if (!font || !GetObjectW(font, sizeof logical, &logical)) return {};
  return {.family = win32::narrow(logical.lfFaceName, lstrlenW(logical.lfFaceName)),
          .pixelHeight = static_cast<int>(
              (logical.lfHeight < 0 ? -logical.lfHeight : logical.lfHeight) / reportScale + 0.5),
          .charset = logical.lfCharSet == RUSSIAN_CHARSET ? Charset::Cyrillic : Charset::Default};
}

ShownErrorReport describeBox(HWND box) {
  ShownErrorReport shown;
  shown.title = win32::narrow(win32::windowText(box));
  const HWND text = GetDlgItem(box, MessageTextId);
  shown.message = win32::narrow(win32::windowText(text));
  shown.font = fontOf(text);
  int buttons = 0;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Button") == 0 && IsWindowVisible(child)) ++buttons;
  }
  const HWND ok = GetDlgItem(box, IDOK);
  shown.okOnly = buttons == 1 && ok;
  shown.box = inDesign(windowRect(box));
  if (ok) shown.okButton = inDesign(windowRect(ok));
  shown.workArea = inDesign(win32::workAreaOf(box));
  return shown;
}

// Once the box is on the screen: tells the test what it shows and closes it by its OK button.
void CALLBACK onBoxShown(HWND box, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
  if (!IsWindowVisible(box)) return;  // the timer comes again
  KillTimer(box, id);
  if (testHook()) testHook()(describeBox(box));
  SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

// The font of the form the report is shown over, which the box's message takes.
HFONT reportFont = nullptr;

// The box laid out anew for the message in the form's font: the message's static grows or
// shrinks to its text, the box with it, the OK button stays below it, centred, and the box
// stays where the system centred it.
void useFormFont(HWND box) {
  const HWND text = GetDlgItem(box, MessageTextId);
  if (!text || !reportFont) return;
  SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(reportFont), FALSE);
  const std::wstring message = win32::windowText(text);
  RECT place = windowRect(text);
  MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&place), 2);
  const RECT work = win32::workAreaOf(box);
  const HDC dc = GetDC(text);
  const HGDIOBJ previous = SelectObject(dc, reportFont);
  RECT longest{0, 0, 0, 0};
  DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &longest,
            DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  const LONG width =
      std::max(place.right - place.left, std::min(longest.right, (work.right - work.left) / 2));
  RECT wrapped{0, 0, width, 0};
  DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &wrapped,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(text, dc);
  const LONG dw = wrapped.right - (place.right - place.left);
  const LONG dh = wrapped.bottom - (place.bottom - place.top);
  SetWindowPos(text, nullptr, 0, 0, wrapped.right, wrapped.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Button") != 0) continue;
    RECT button = windowRect(child);
    MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&button), 2);
    SetWindowPos(child, nullptr, button.left + dw / 2, button.top + dh, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const RECT outer = windowRect(box);
  const LONG boxWidth = outer.right - outer.left + dw;
  const LONG boxHeight = outer.bottom - outer.top + dh;
  const LONG left = std::max(work.left, std::min(outer.left - dw / 2, work.right - boxWidth));
  const LONG top = std::max(work.top, std::min(outer.top - dh / 2, work.bottom - boxHeight));
  SetWindowPos(box, nullptr, left, top, boxWidth, boxHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK watchForBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (call->message == WM_INITDIALOG) {
      useFormFont(call->hwnd);
      if (testHook()) SetTimer(call->hwnd, ShownTimer, 10, &onBoxShown);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The longest start of message that the box can show within the work area, with an
// ellipsis where it is cut, measured in the form's font as the box wraps it.
std::wstring fittingMessage(const std::wstring& message, HWND owner, double scale) {
  const RECT work = win32::workAreaOf(owner);
  const LONG width = (work.right - work.left) / 2;  // narrower than the box wraps: the safe side
  const LONG room = work.bottom - work.top - static_cast<LONG>(FrameAllowanceHeight * scale);
  const HDC dc = GetDC(owner);
  const HGDIOBJ previous = SelectObject(dc, reportFont);
  auto fits = [&](const std::wstring& text) {
    RECT extent{0, 0, width - static_cast<LONG>(FrameAllowanceWidth * scale), 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
    return extent.bottom <= room;
  };
  std::wstring shown = message;
  if (!fits(shown)) {
    std::size_t fitting = 0;
    std::size_t tooLong = message.size();
    while (tooLong - fitting > 1) {
      std::size_t middle = fitting + (tooLong - fitting) / 2;
      if (IS_LOW_SURROGATE(message[middle])) --middle;  // a character stays whole
      if (middle <= fitting) break;
      (fits(message.substr(0, middle) + L'…') ? fitting : tooLong) = middle;
    }
    shown = message.substr(0, fitting) + L'…';
  }
  SelectObject(dc, previous);
  ReleaseDC(owner, dc);
  return shown;
}

}  // namespace

void showErrorReport(const TForm& owner, std::string_view message) {
  const HWND window = owner.native().window;
  reportScale = owner.native().dpiScale;
  reportFont = owner.native().screenFont.get();
  const std::wstring shown =
      fittingMessage(win32::widen(std::string(message)), window, owner.native().dpiScale);
  const std::wstring title = win32::widen(applicationTitle());
  const HHOOK watch =
      SetWindowsHookExW(WH_CALLWNDPROCRET, &watchForBoxes, nullptr, GetCurrentThreadId());
  MessageBoxW(window, shown.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
  if (watch) UnhookWindowsHookEx(watch);
}

void setErrorReportHook(ErrorReportHook hook) {
  testHook() = std::move(hook);
}

}  // namespace platform::forms
