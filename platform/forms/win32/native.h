// The Win32 backend's native parts: the window behind each control and behind each form,
// the form's scale from pixels of design to the screen's, and the ways between a window and
// the control or form it stands for. Only the Win32 backend and its tests include this.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/look.h"
#include "platform/forms/window_fit.h"

namespace platform::forms {

class TLabel;

// A font object of the system, deleted with its owner.
class FontHandle {
 public:
  FontHandle() = default;
  explicit FontHandle(HFONT font) : font_(font) {}
  ~FontHandle() { reset(); }
  FontHandle(const FontHandle&) = delete;
  FontHandle& operator=(const FontHandle&) = delete;
  FontHandle& operator=(FontHandle&& other) noexcept {
    if (this != &other) {
      reset();
      font_ = other.font_;
      other.font_ = nullptr;
    }
    return *this;
  }
  HFONT get() const { return font_; }

 private:
  void reset() {
    if (font_) DeleteObject(font_);
    font_ = nullptr;
  }
  HFONT font_ = nullptr;
};

struct TControl::Native {
  // Takes window over: a child of its form's window, destroyed with this.
  Native(TForm& form, HWND window, Rect bounds);
  virtual ~Native();

  // A notification that the control's window (or one of its items) sent its form.
  virtual void command(HWND /*from*/, int /*code*/) {}
  // Draws one of the control's windows itself, or lets the system draw it (NM_CUSTOMDRAW).
  virtual LRESULT customDraw(const NMCUSTOMDRAW& /*draw*/) { return CDRF_DODEFAULT; }
  // Places the control's windows at the form's zoom and density, with the font they draw
  // with.
  virtual void place();
  // Where the control stands, in the toolkit's pixels: its design at the form's zoom, or
  // what it has taken for itself.
  virtual Rect shown() const;
  // The size it would take for what it shows.
  virtual Size natural() const { return {shown().width, shown().height}; }
  // The text it shows, UTF-8, in the lines it is drawn in, joined by line feeds.
  virtual std::string shownLines() const;
  // The windows that stand for the control in the form's Z order (and so in the tab
  // order), first to last: a radio group's box and then its items.
  virtual std::vector<HWND> windows() const { return {window}; }
  // The window that takes the focus for the control: a radio group's selected item.
  virtual HWND focusWindow() const { return window; }
  // Whether from is one of the control's windows.
  bool owns(HWND from) const;

  TForm& form;
  TControl* control = nullptr;  // the control it stands for, once that is made
  HWND window;
  Rect bounds;  // in pixels of design
  std::optional<Font> ownFont;
  FontHandle font;                     // at the form's scale
  const TLabel* labelledBy = nullptr;  // the label that names it for a screen reader
  std::string description;             // for a screen reader (accessibility.h)
};

struct TForm::Native {
  explicit Native(TForm& form);
  ~Native();

  // Lengths of design at the form's zoom (window_fit.h), in the screen's pixels at its
  // density; and the screen's pixels back in the toolkit's (look.h's pixels at the zoom).
  int toScreen(int designLength) const;
  RECT toScreen(const Rect& design) const;
  int toUnits(int screenPixels) const;
  Rect toUnits(const RECT& screen) const;

  // Takes the density of the monitor the window is on, then draws and places everything
  // anew, fitted again where the form is placed as designed.
  void applyDensity();
  // Every control's font and place, at the zoom and density.
  void placeControls();
  // The window around the client size, with its frame at place (the screen's pixels).
  void placeWindow(POINT place);
  void fitInto(const Rect& workArea);
  Margins frameMargins() const;
  Rect workArea() const;
  // The window of the first control of the tab order that can take the focus, or null.
  HWND firstFocus() const;
  // Runs the first activation, or a later one that is due.
  void activate() noexcept;
  void reportError(const std::string& message) noexcept;

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  TForm& form;
  HWND window = nullptr;
  std::string caption;
  Font font;
  FontHandle screenFont;
  Size clientSize{320, 240};  // as shown, in the toolkit's pixels
  Size designSize{320, 240};
  Point designPlace{0, 0};
  bool placedAsDesigned = false;
  double dpiScale = 1;              // the screen's pixels per pixel of design
  double zoom = 1;                  // the design shrunk to fit the work area
  std::vector<TControl*> controls;  // in the order they were made
  std::vector<TControl*> tabOrder;
  HWND focusAtShow = nullptr;        // where the focus goes when the form first shows
  HWND focusWhenInactive = nullptr;  // where it was when the window lost the activation
  bool shown = false;
  bool activatedOnce = false;
  bool activationDue = true;  // the next activation of the window runs onActivate
  int openReports = 0;
};

namespace win32 {

// Posted to a form to run an activation from the event loop rather than inside the system's
// own activation, where a modal report would be shown half way through it.
inline constexpr UINT ActivateMessage = WM_APP + 1;

// UTF-8 to UTF-16 and back; invalid sequences become U+FFFD. A length of -1: up to the
// terminating null.
std::wstring widen(const std::string& text);
std::string narrow(const std::wstring& text);
std::string narrow(const wchar_t* text, int length);

// The text a window shows for a caption: each lone CR, a line break, becomes CR LF.
std::wstring shownText(const std::string& caption);

// The system's font for font at the zoom (its pixels rounded down, so that no text grows
// against its box) and the density.
HFONT makeFont(const Font& font, double zoom, double dpiScale);
// The character height a font of design is drawn with at the zoom, in pixels of design.
int zoomedPixelHeight(const Font& font, double zoom);
COLORREF toColorRef(const Color& color);

// The window's text, UTF-16.
std::wstring windowText(HWND window);

// The control or form a window stands for, or null.
TControl::Native* nativeOf(HWND window);
TForm::Native* formOf(HWND window);
void attach(HWND window, TControl::Native* native);

// Creates a child window of form with the style given (WS_CHILD and WS_VISIBLE added) and
// no text, at bounds of design.
HWND createChild(TForm& form, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                 const Rect& bounds);

// Takes msg as the application's loop does: through the dialog manager of its form (Tab,
// the arrow keys, Enter), else translated and dispatched.
void handleMessage(MSG& msg);

// The program's icon (setDesktopIdentity), large or small, or null.
HICON programIcon(bool small);

// The work area of the monitor that window is on (or the primary one), in screen pixels.
RECT workAreaOf(HWND window);

}  // namespace win32

}  // namespace platform::forms
