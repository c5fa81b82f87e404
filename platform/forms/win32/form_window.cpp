// The window behind a form: its class, its zoom and density, and the messages it answers for the
// form and for the controls on it.
#include <algorithm>
#include <cmath>

#include "platform/forms/busy_cursor.h"
#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

// formOf recognises form windows by their procedure, not by this name.
constexpr const wchar_t* FormClass = L"Game110Form";
// A single fixed border: no sizing frame, but the system menu and both buttons.
constexpr DWORD FormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPSIBLINGS;
// WS_EX_CONTROLPARENT lets the dialog manager's Tab and arrow keys reach into the form's children.
// windowAround uses the same style pair, so the frames it computes match the window that is made.
constexpr DWORD FormExStyle = WS_EX_CONTROLPARENT;

// WM_NCCREATE brings the Native passed to CreateWindowExW. Storing it and the handle here lets
// handle() take every later message, even those sent before CreateWindowExW returns; earlier
// messages, and those after the destructor clears the user data, go to DefWindowProcW.
LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* native =
        static_cast<TForm::Native*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native));
    native->window = window;
  }
  if (TForm::Native* native = win32::formOf(window)) return native->handle(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

void registerFormClass() {
  // The static local registers the class on the first call only; a failed registration is not
  // retried.
  static const ATOM registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = formProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = FormClass;
    return RegisterClassExW(&windowClass);
  }();
  (void)registered;
}

// GetDpiForWindow gives 0 for an invalid window; 96 is used then, which makes dpiScale 1.
UINT dpiOf(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  return dpi ? dpi : USER_DEFAULT_SCREEN_DPI;
}

RECT windowAround(const RECT& client, UINT dpi) {
  RECT outer = client;
  AdjustWindowRectExForDpi(&outer, FormStyle, FALSE, FormExStyle, dpi);
  return outer;
}

}  // namespace

namespace win32 {

// Checking the procedure first means a foreign window's user data is never read as a Native.
TForm::Native* formOf(HWND window) {
  if (!window ||
      GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&formProcedure))
    return nullptr;
  return reinterpret_cast<TForm::Native*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The system's work area is used when the monitor's information cannot be read.
RECT workAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor))
    return monitor.rcWork;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

}  // namespace win32

// Passing this lets WM_NCCREATE set window before CreateWindowExW returns, so applyDensity can
// read the window's DPI. Without WS_VISIBLE the window stays hidden until show.
TForm::Native::Native(TForm& form) : form(form) {
  registerFormClass();
  CreateWindowExW(FormExStyle, FormClass, L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  applyDensity();
}

// The user data is cleared first, so the messages that DestroyWindow sends go to DefWindowProcW
// and not to this Native as it is destroyed.
TForm::Native::~Native() {
  if (window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
}

// The result is rounded once, after both the zoom and the density.
int TForm::Native::toScreen(int designLength) const {
  return static_cast<int>(std::lround(zoomed(designLength, zoom) * dpiScale));
}

// Edge by edge, so that controls that touch in the design touch on the screen.
RECT TForm::Native::toScreen(const Rect& design) const {
  // For example, at a scale of 1.25 a control at left 10 with width 10 gets edges 13 and 25. A
  // neighbour starting at 20 also starts at 25, so the two still touch.
  const Rect z = zoomed(design, zoom);
  auto device = [this](int v) { return static_cast<LONG>(std::lround(v * dpiScale)); };
  return {device(z.left), device(z.top), device(z.right()), device(z.bottom())};
}

int TForm::Native::toUnits(int screenPixels) const {
  return static_cast<int>(std::lround(screenPixels / dpiScale));
}

// The edges are converted first and the sizes derived from them, as toScreen does.
Rect TForm::Native::toUnits(const RECT& screen) const {
  const int left = toUnits(screen.left);
  const int top = toUnits(screen.top);
  return {left, top, toUnits(screen.right) - left, toUnits(screen.bottom) - top};
}

// A designed form is fitted again, which places the controls and the window. Any other form keeps
// the corner read here.
void TForm::Native::applyDensity() {
  dpiScale = dpiOf(window) / static_cast<double>(USER_DEFAULT_SCREEN_DPI);
  RECT outer{};
  GetWindowRect(window, &outer);
  if (placedAsDesigned) {
    fitInto(workArea());
    return;
  }
  placeControls();
  placeWindow({outer.left, outer.top});
}

// Disabled controls are skipped.
HWND TForm::Native::firstFocus() const {
  for (TControl* control : tabOrder)
    if (control->enabled()) return control->native().focusWindow();
  return nullptr;
}

// Call this after any change to the font, zoom or dpiScale. The old font object is deleted when
// the new handle replaces it.
void TForm::Native::placeControls() {
  screenFont = FontHandle(win32::makeFont(font, zoom, dpiScale));
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(screenFont.get()), FALSE);
  for (TControl* control : controls) control->native().place();
}

// For example, a client size of 320 by 240 at a scale of 1.5 becomes 480 by 360, and the frame for
// the window's DPI is added around it.
void TForm::Native::placeWindow(POINT place) {
  const RECT client{0, 0, static_cast<LONG>(std::lround(clientSize.width * dpiScale)),
                    static_cast<LONG>(std::lround(clientSize.height * dpiScale))};
  const RECT outer = windowAround(client, dpiOf(window));
  SetWindowPos(window, nullptr, place.x, place.y, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The sample client rectangle makes the outer left and top negative; negated, they and the right
// and bottom excess give each side's frame thickness in toolkit pixels.
Margins TForm::Native::frameMargins() const {
  const RECT client{0, 0, 1000, 1000};
  const RECT outer = windowAround(client, dpiOf(window));
  return {toUnits(-outer.left), toUnits(-outer.top), toUnits(outer.right - client.right),
          toUnits(outer.bottom - client.bottom)};
}

Rect TForm::Native::workArea() const {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return workAreaOf(toUnits(monitor.rcWork), toUnits(monitor.rcMonitor), dpiScale);
}

// The design's place in the work area, shrunk in proportion as a whole where it does not
// fit there (window_fit.h).
void TForm::Native::fitInto(const Rect& area) {
  // zoom and clientSize are set before placeControls, which reads the zoom for the fonts and
  // positions.
  const WindowFit fit = fitWindow(area, frameMargins(), designSize, designPlace, dpiScale);
  zoom = fit.zoom;
  clientSize = fit.clientSize;
  placeControls();
  placeWindow({static_cast<LONG>(std::lround(fit.framePlace.x * dpiScale)),
               static_cast<LONG>(std::lround(fit.framePlace.y * dpiScale))});
}

LRESULT TForm::Native::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The sending window is passed on because a control may own several windows.
      if (TControl::Native* control = win32::nativeOf(reinterpret_cast<HWND>(lParam))) {
        control->command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
      }
      return 0;  // the dialog manager's IDOK and IDCANCEL: the form has no default button
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Only custom-draw notifications are routed; the others reach DefWindowProcW.
      if (header->code != NM_CUSTOMDRAW) break;
      TControl::Native* control = win32::nativeOf(header->hwndFrom);
      return control ? control->customDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(lParam))
                     : CDRF_DODEFAULT;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
      const TControl::Native* control = win32::nativeOf(reinterpret_cast<HWND>(lParam));
      // A control's own font colour wins over the form's. The brush is a system colour brush.
      const Font& drawn = control && control->ownFont ? *control->ownFont : font;
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, win32::toColorRef(drawn.color));
      const int face = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
      SetBkColor(dc, GetSysColor(face));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(face));
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) focusWhenInactive = focus;
        // Losing the activation to the error report is no reason to activate again.
        if (activatedOnce && openReports == 0) activationDue = true;
      } else {
        // A window of its own keeps no focus across activations, as a dialog does: it goes
        // back where it was, or to the first control of the tab order.
        const HWND focus = GetFocus();
        if (!focus || !IsChild(window, focus)) {
          const bool usable = focusWhenInactive && IsWindow(focusWhenInactive) &&
                              IsWindowEnabled(focusWhenInactive);
          const HWND target = usable ? focusWhenInactive : firstFocus();
          if (target) SetFocus(target);
        }
        // A due activation is posted rather than run here, so that onActivate runs outside the
        // system's activation.
        if (activationDue && openReports == 0) PostMessageW(window, win32::ActivateMessage, 0, 0);
      }
      return 0;
    case win32::ActivateMessage:
      // The first activation always runs. A later one runs only if it is still due, no report is
      // open and the form is still active when the message arrives.
      if (!activatedOnce || (activationDue && openReports == 0 && GetActiveWindow() == window))
        activate();
      return 0;
    case WM_SETCURSOR:
      // Returning TRUE keeps DefWindowProcW from setting the class's arrow cursor over the wait
      // cursor.
      if (BusyCursor::shown()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      // The new DPI comes in HIWORD(wParam). A designed form is fitted again and ignores the
      // suggested rectangle; any other form takes only the suggested corner.
      dpiScale = HIWORD(wParam) / static_cast<double>(USER_DEFAULT_SCREEN_DPI);
      if (placedAsDesigned) {
        fitInto(workArea());
      } else {
        placeControls();
        placeWindow({suggested->left, suggested->top});
      }
      return 0;
    }
    case WM_CLOSE:
      PostQuitMessage(0);  // the application ends its loop and then destroys the form
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace platform::forms
