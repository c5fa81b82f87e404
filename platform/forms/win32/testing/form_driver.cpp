// The test driver on Win32: input goes through SendInput, as the player's keyboard and mouse
// would, and is taken by the forms' own message handling.
#include "platform/forms/testing/form_driver.h"

#include <windows.h>

#include <commctrl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/forms/busy_cursor.h"
#include "platform/forms/key_char.h"
#include "platform/forms/label.h"
#include "platform/forms/win32/native.h"

namespace platform::forms::testing {

using platform::forms::KeyChar;

namespace {

void handlePending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    win32::handleMessage(msg);
  }
}

// Input reaches the queue a moment after SendInput on some systems: the loop runs until
// nothing but timers has come for a while. A timer comes again and again (a control's
// animation) and counts for nothing.
void handleInput() {
  constexpr UINT Pending = QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT;
  const ULONGLONG end = GetTickCount64() + 2000;  // a window that never falls quiet
  for (int quiet = 0; quiet < 3 && GetTickCount64() < end;) {
    handlePending();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, Pending);
    quiet = HIWORD(GetQueueStatus(Pending)) ? 0 : quiet + 1;
  }
  handlePending();
}

INPUT keyInput(WORD virtualKey, bool up, bool extended = false) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

INPUT unicodeInput(wchar_t unit, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = unit;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

void send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  handleInput();
}

std::vector<WORD> modifierKeys(Modifiers modifiers) {
  std::vector<WORD> keys;
  if (modifiers & Shift) keys.push_back(VK_SHIFT);
  if (modifiers & (Control | AltGr)) keys.push_back(VK_CONTROL);
  if (modifiers & (Alt | AltGr)) keys.push_back(VK_MENU);
  return keys;
}

struct NamedKey {
  WORD virtualKey;
  bool extended;
};

NamedKey namedKey(Key key, Modifiers modifiers) {
  switch (key) {
    case Key::Enter:
      return {VK_RETURN, (modifiers & Keypad) != 0};
    case Key::Backspace:
      return {VK_BACK, false};
    case Key::Delete:
      return {VK_DELETE, true};
    case Key::Insert:
      return {VK_INSERT, true};
    case Key::Left:
      return {VK_LEFT, true};
    case Key::Right:
      return {VK_RIGHT, true};
    case Key::Up:
      return {VK_UP, true};
    case Key::Down:
      return {VK_DOWN, true};
    case Key::Home:
      return {VK_HOME, true};
    case Key::End:
      return {VK_END, true};
    case Key::Tab:
      return {VK_TAB, false};
    case Key::Space:
      return {VK_SPACE, false};
    case Key::Escape:
      return {VK_ESCAPE, false};
    case Key::F5:
      return {VK_F5, false};
    case Key::Character:
      break;
  }
  return {0, false};
}

// The keys that type one character: its own key where the layout has it, else the
// character as the system's input of a text (an input method's, or another layout's).
void keyFor(KeyChar c, Modifiers modifiers, const char* text, std::vector<INPUT>& inputs) {
  const std::wstring own = text ? win32::widen(text) : std::wstring();
  // What the layout types with AltGr (Ctrl with Alt) comes as the character itself.
  const bool altGr = (modifiers & AltGr) || ((modifiers & Control) && (modifiers & Alt));
  if (!text && !altGr && c < 0x10000) {
    if ((modifiers & Keypad) && c >= U'0' && c <= U'9') {
      if (!(GetKeyState(VK_NUMLOCK) & 1)) {  // the keypad types digits with Num Lock on
        inputs.push_back(keyInput(VK_NUMLOCK, false));
        inputs.push_back(keyInput(VK_NUMLOCK, true));
      }
      inputs.push_back(keyInput(static_cast<WORD>(VK_NUMPAD0 + (c - U'0')), false));
      inputs.push_back(keyInput(static_cast<WORD>(VK_NUMPAD0 + (c - U'0')), true));
      return;
    }
    const SHORT scanned = VkKeyScanW(static_cast<wchar_t>(c));
    if (scanned != -1 && (scanned >> 8 & ~1) == 0) {  // the key alone or with Shift
      const auto virtualKey = static_cast<WORD>(scanned & 0xff);
      const bool shifted = (scanned >> 8 & 1) && !(modifiers & Shift);
      if (shifted) inputs.push_back(keyInput(VK_SHIFT, false));
      inputs.push_back(keyInput(virtualKey, false));
      inputs.push_back(keyInput(virtualKey, true));
      if (shifted) inputs.push_back(keyInput(VK_SHIFT, true));
      return;
    }
  }
  std::wstring units = own;
  if (!text) {
    if (c < 0x10000) {
      units = std::wstring(1, static_cast<wchar_t>(c));
    } else {
      const KeyChar offset = c - 0x10000;
      units = {static_cast<wchar_t>(0xD800 + (offset >> 10)),
               static_cast<wchar_t>(0xDC00 + (offset & 0x3FF))};
    }
  }
  // Wine translates no character of the input of a text while Ctrl and Alt are down, where
  // Windows hands a window the character that AltGr types as WM_CHAR all the same: the
  // modifiers are let go first.
  if (altGr)
    for (const WORD modifier : {WORD{VK_MENU}, WORD{VK_CONTROL}})
      inputs.push_back(keyInput(modifier, true));
  for (const wchar_t unit : units) {
    inputs.push_back(unicodeInput(unit, false));
    inputs.push_back(unicodeInput(unit, true));
  }
}

void focusOn(TControl& control) {
  const HWND target = control.native().focusWindow();
  const HWND root = GetAncestor(target, GA_ROOT);
  if (GetForegroundWindow() != root) SetForegroundWindow(root);
  if (GetFocus() != target) SetFocus(target);
  handlePending();
}

int device(const TForm& form, int units) {
  return static_cast<int>(std::lround(units * form.native().dpiScale));
}

// The point in the form's client area, in the toolkit's pixels, in the screen's.
POINT onScreen(const TForm& form, Point point) {
  POINT p{device(form, point.x), device(form, point.y)};
  ClientToScreen(form.native().window, &p);
  return p;
}

void clickAt(POINT p) {
  SetCursorPos(p.x, p.y);
  std::vector<INPUT> inputs(2);
  for (INPUT& input : inputs) input.type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  send(inputs);
}

std::vector<KeyChar> codePoints(std::string_view text) {
  const std::wstring wide = win32::widen(std::string(text));
  std::vector<KeyChar> points;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1])) {
      points.push_back(0x10000 + ((static_cast<KeyChar>(wide[i]) - 0xD800) << 10) +
                       (wide[i + 1] - 0xDC00));
      ++i;
    } else {
      points.push_back(wide[i]);
    }
  }
  return points;
}

}  // namespace

void startWindowSystem() {
  static const bool started = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)started;
}

std::string windowSystemName() {
  return "windows";
}

bool show(TForm& form) {
  startWindowSystem();
  form.show();
  processEventsFor(30);
  return IsWindowVisible(form.native().window) != FALSE;
}

void processEventsFor(int ms) {
  startWindowSystem();
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    handlePending();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
  handlePending();
}

bool activateAgain(TForm& form) {
  const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                                     100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(other);
  SetActiveWindow(other);
  processEventsFor(20);
  const bool otherWasActive = GetActiveWindow() == other;
  SetForegroundWindow(form.native().window);
  SetActiveWindow(form.native().window);
  processEventsFor(20);
  DestroyWindow(other);
  processEventsFor(10);
  return otherWasActive && form.active();
}

bool userCanResize(const TForm& form) {
  return (GetWindowLongPtrW(form.native().window, GWL_STYLE) & WS_THICKFRAME) != 0;
}

double deviceScale(const TForm& form) {
  return form.native().dpiScale;
}

Rect clientOnScreen(const TForm& form) {
  RECT client{};
  GetClientRect(form.native().window, &client);
  MapWindowPoints(form.native().window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return form.native().toUnits(client);
}

Rect frameOnScreen(const TForm& form) {
  RECT frame{};
  GetWindowRect(form.native().window, &frame);
  return form.native().toUnits(frame);
}

ScreenArea screenOf(const TForm& form) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(form.native().window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return {.whole = form.native().toUnits(monitor.rcMonitor), .workArea = form.native().workArea()};
}

// Read from the font the window draws with, as the system made it.
int drawnPixelHeight(HWND window, const TForm& form) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  LOGFONTW logical{};
  if (!font || !GetObjectW(font, sizeof logical, &logical)) return 0;
  return static_cast<int>(std::lround(std::abs(logical.lfHeight) / form.native().dpiScale));
}

int drawnPixelHeight(const TForm& form) {
  LOGFONTW logical{};
  if (!GetObjectW(form.native().screenFont.get(), sizeof logical, &logical)) return 0;
  return static_cast<int>(std::lround(std::abs(logical.lfHeight) / form.native().dpiScale));
}

int drawnPixelHeight(const TControl& control) {
  return drawnPixelHeight(control.native().window, control.form());
}

Size naturalSize(const TControl& control) {
  return control.native().natural();
}

std::string shownText(const TControl& control) {
  return control.native().shownLines();
}

void press(TControl& control, const KeyStroke& key) {
  focusOn(control);
  std::vector<INPUT> inputs;
  const std::vector<WORD> modifiers = modifierKeys(key.modifiers);
  for (const WORD modifier : modifiers) inputs.push_back(keyInput(modifier, false));
  if (key.key == Key::Character) {
    keyFor(key.character, key.modifiers, key.text, inputs);
  } else {
    const NamedKey named = namedKey(key.key, key.modifiers);
    inputs.push_back(keyInput(named.virtualKey, false, named.extended));
    inputs.push_back(keyInput(named.virtualKey, true, named.extended));
  }
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
    inputs.push_back(keyInput(*it, true));
  send(inputs);
}

void type(TControl& control, std::string_view text) {
  for (const KeyChar c : codePoints(text)) press(control, KeyStroke{.character = c});
}

// What an input method commits reaches the field as typed characters, one after another;
// the text being composed is the input method's own until then.
void commitComposed(TControl& control, std::string_view /*composing*/, std::string_view committed) {
  focusOn(control);
  std::vector<INPUT> inputs;
  for (const wchar_t unit : win32::widen(std::string(committed))) {
    inputs.push_back(unicodeInput(unit, false));
    inputs.push_back(unicodeInput(unit, true));
  }
  send(inputs);
}

void setClipboardText(std::string_view text) {
  const std::wstring wide = win32::widen(std::string(text));
  const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return;
  std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  CloseClipboard();
}

void click(TControl& control, Point point) {
  const Rect bounds = control.bounds();
  clickOnForm(control.form(), {bounds.left + point.x, bounds.top + point.y});
}

void click(TControl& control) {
  const Rect bounds = control.bounds();
  click(control, {bounds.width / 2, bounds.height / 2});
}

void clickOnForm(TForm& form, Point point) {
  if (GetForegroundWindow() != form.native().window) SetForegroundWindow(form.native().window);
  clickAt(onScreen(form, point));
}

int focusedItem(const TRadioGroup& group) {
  const std::vector<HWND> windows = group.native().windows();
  for (std::size_t i = 1; i < windows.size(); ++i)
    if (windows[i] == GetFocus()) return static_cast<int>(i - 1);
  return -1;
}

bool busyCursorShown() {
  return BusyCursor::shown() && GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
}

// The family that the font's own naming table gives (name 1), read from the font the
// system picked: a replacement keeps the name asked for in every name the system reports.
std::string familyInNamingTable(HDC dc) {
  constexpr DWORD NameTable = 0x656d616e;  // "name", as the system spells a table's tag
  const DWORD size = GetFontData(dc, NameTable, 0, nullptr, 0);
  if (size == GDI_ERROR || size < 6) return {};
  std::vector<unsigned char> table(size);
  if (GetFontData(dc, NameTable, 0, table.data(), size) != size) return {};
  auto at = [&table](std::size_t offset) -> unsigned {
    return offset + 1 < table.size() ? (table[offset] << 8 | table[offset + 1]) : 0;
  };
  const unsigned count = at(2);
  const std::size_t strings = at(4);
  std::string family;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t record = 6 + 12 * static_cast<std::size_t>(i);
    const unsigned platform = at(record);
    const unsigned nameId = at(record + 6);
    const std::size_t length = at(record + 8);
    const std::size_t offset = strings + at(record + 10);
    if (nameId != 1 || offset + length > table.size()) continue;
    if (platform == 3) {  // Windows: UTF-16, big-endian
      std::wstring name;
      for (std::size_t k = 0; k + 1 < length; k += 2) name += static_cast<wchar_t>(at(offset + k));
      return win32::narrow(name);
    }
    if (platform == 1 && family.empty())  // Macintosh: one byte a character
      family.assign(reinterpret_cast<const char*>(table.data() + offset), length);
  }
  return family;
}

std::string resolvedFamily(const Font& font) {
  const FontHandle made(win32::makeFont(font, 1, 1));
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, made.get());
  std::string family = familyInNamingTable(dc);
  if (family.empty()) {
    wchar_t face[LF_FACESIZE] = {};
    const int length = GetTextFaceW(dc, LF_FACESIZE, face);
    family = win32::narrow(face, length > 0 ? length - 1 : 0);
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  return family;
}

// As the system's accessibility names a field that has no name of its own: by the static
// text just before it in the Z order.
AccessibleText readAccessible(const TControl& control) {
  AccessibleText read;
  const TControl::Native& native = control.native();
  read.description = native.description;
  wchar_t className[16] = {};
  GetClassNameW(native.window, className, 16);
  if (lstrcmpiW(className, L"Edit") == 0) {
    const HWND before = GetWindow(native.window, GW_HWNDPREV);
    wchar_t beforeClass[16] = {};
    if (before) GetClassNameW(before, beforeClass, 16);
    if (lstrcmpiW(beforeClass, L"Static") == 0) {
      read.name = win32::narrow(win32::windowText(before));
      if (const TControl::Native* label = win32::nativeOf(before))
        read.labelledBy.push_back(label->control);
    }
  } else {
    read.name = win32::narrow(win32::windowText(native.window));
  }
  return read;
}

}  // namespace platform::forms::testing
