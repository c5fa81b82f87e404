/*
 * TForm's methods on Windows, each working through its Native, which holds the window, the sizes,
 * the zoom and the focus and activation state. placeAsDesigned records a design size and place and
 * puts the window there at zoom 1; the first show fits it into the work area, sets the icons and
 * the focus, and posts ActivateMessage so that onActivate runs from the event loop. Handlers pass
 * through runHandler, which runs a due first activation, and then dispatch, which turns any
 * exception into a modal error report. Around that report, openReports keeps the lost activation
 * from scheduling a new onActivate.
 */
#include "platform/forms/form.h"

#include <cmath>

#include "platform/forms/error_report.h"
#include "platform/forms/label.h"
#include "platform/forms/win32/native.h"

namespace platform::forms {

// Both flags are set before onActivate runs, so an ActivateMessage handled while the handler is
// still running finds nothing due and does not activate again.
void TForm::Native::activate() noexcept {
  activatedOnce = true;
  activationDue = false;
  if (form.onActivate) form.dispatch(form.onActivate);
}

// The focus is noted before the modal box takes it. Raising openReports around the box keeps
// WM_ACTIVATE from marking or posting a new activation. Afterwards the form is activated again,
// and the focus goes back only if that window still exists inside this form.
void TForm::Native::reportError(const std::string& message) noexcept {
  const HWND focus = GetFocus();
  ++openReports;
  showErrorReport(form, message);
  --openReports;
  SetActiveWindow(window);
  SetForegroundWindow(window);
  if (focus && IsWindow(focus) && IsChild(window, focus)) SetFocus(focus);
}

// The Native creates the form's window at once, so every method can use it from construction on.
TForm::TForm() : native_(std::make_unique<Native>(*this)) {}

TForm::~TForm() {
  controls_.clear();  // before the window they stand on
}

const std::string& TForm::caption() const {
  return native_->caption;
}

void TForm::setCaption(const std::string& caption) {
  native_->caption = caption;
  SetWindowTextW(native_->window, win32::widen(caption).c_str());
}

Size TForm::clientSize() const {
  return native_->clientSize;
}

// An explicit size ends placement as designed, so show and density changes no longer refit. The
// frame is rebuilt around the new client size, and its top-left corner stays where it is.
void TForm::setClientSize(Size size) {
  Native& n = *native_;
  n.placedAsDesigned = false;
  n.clientSize = size;
  RECT outer{};
  GetWindowRect(n.window, &outer);
  n.placeWindow({outer.left, outer.top});
}

// For example, with the work area's left at 0 toolkit pixels, place.x 100 and dpiScale 1.5, the
// frame's left comes to 150 screen pixels.
void TForm::placeAsDesigned(Size clientSize, Point place) {
  Native& n = *native_;
  n.designSize = clientSize;
  n.designPlace = place;
  n.placedAsDesigned = true;
  // At the designed place until it is shown, when it is fitted into the work area.
  n.zoom = 1;
  n.clientSize = clientSize;
  n.placeControls();
  const Rect work = n.workArea();
  n.placeWindow({static_cast<LONG>(std::lround((work.left + place.x) * n.dpiScale)),
                 static_cast<LONG>(std::lround((work.top + place.y) * n.dpiScale))});
}

// A form sized by setClientSize ignores this.
void TForm::fitInto(const Rect& workArea) {
  if (native_->placedAsDesigned) native_->fitInto(workArea);
}

double TForm::zoom() const {
  return native_->zoom;
}

// This is the inverse of placeAsDesigned's conversion, up to rounding: the frame's corner in
// toolkit pixels, relative to the work area.
Point TForm::position() const {
  RECT outer{};
  GetWindowRect(native_->window, &outer);
  const Rect work = native_->workArea();
  return {native_->toUnits(outer.left) - work.left, native_->toUnits(outer.top) - work.top};
}

const Font& TForm::font() const {
  return native_->font;
}

// placeControls makes the screen font anew from this font, so every control is placed again with
// it.
void TForm::setFont(const Font& font) {
  native_->font = font;
  native_->placeControls();
}

// The dialog manager moves the focus through the windows in their Z order: the controls'
// windows are put in that order, each preceded by the label that names it, since a screen
// reader names a field by the label just before it.
void TForm::setTabOrder(const std::vector<TControl*>& controls) {
  native_->tabOrder = controls;
  HWND after = HWND_TOP;
  auto putNext = [&after](HWND window) {
    SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = window;
  };
  for (TControl* control : controls) {
    if (const TLabel* label = control->native().labelledBy)
      putNext(static_cast<const TControl*>(label)->native().window);
    for (HWND window : control->native().windows()) putNext(window);
  }
}

// The result is null when the focus is outside any control, or in a control of another form.
TControl* TForm::activeControl() const {
  const TControl::Native* focused = win32::nativeOf(GetFocus());
  if (!focused || &focused->form != this) return nullptr;
  return focused->control;
}

// Fitting and icons happen on the first show only. focusAtShow is used once and then cleared, so
// later shows focus the first enabled control of the tab order. focusWhenInactive is set so that
// WM_ACTIVATE returns the focus here.
void TForm::show() {
  Native& n = *native_;
  if (!n.shown) {
    n.shown = true;
    if (n.placedAsDesigned) n.fitInto(n.workArea());
    SendMessageW(n.window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(win32::programIcon(false)));
    SendMessageW(n.window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(win32::programIcon(true)));
  }
  ShowWindow(n.window, SW_SHOWNORMAL);
  SetForegroundWindow(n.window);
  SetActiveWindow(n.window);
  const HWND focus = n.focusAtShow ? n.focusAtShow : n.firstFocus();
  if (focus) {
    SetFocus(focus);
    n.focusWhenInactive = focus;
  }
  n.focusAtShow = nullptr;
  UpdateWindow(n.window);
  // Where the system does not activate the window, the first activation runs all the same.
  PostMessageW(n.window, win32::ActivateMessage, 0, 0);
}

bool TForm::active() const {
  return GetActiveWindow() == native_->window;
}

// The report is shown after the catch block has ended, with only the message kept. The result is
// false when the handler threw.
bool TForm::dispatch(const std::function<void()>& handler) noexcept {
  std::string message;
  try {
    handler();
    return true;
  } catch (...) {
    message = errorReportText(std::current_exception());
  }
  native_->reportError(message);
  return false;
}

// A handler on a shown form that the system never activated still runs after its first onActivate.
void TForm::ensureActivated() noexcept {
  if (native_->shown && !native_->activatedOnce) native_->activate();
}

// An empty handler counts as success and activates nothing.
bool TForm::runHandler(const std::function<void()>& handler) noexcept {
  if (!handler) return true;
  ensureActivated();
  return dispatch(handler);
}

}  // namespace platform::forms
