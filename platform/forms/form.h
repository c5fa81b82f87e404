// TForm: a top-level window with an activation event, on which every other control sits.
// It owns the controls made on it (make), and it is the one place where handlers run:
// dispatch() catches the errors that a handler raises and shows them in the standard error
// report, so that no error unwinds through the toolkit or the system. Each backend defines
// Native, the window behind the form. Not thread-safe: a form and its controls live on the
// window thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/look.h"

namespace platform::forms {

class TForm {
 public:
  // The form's face is the system's button-face colour, which its labels paint too. Its font
  // is the system's default until setFont. It is hidden until show().
  TForm();
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Makes a control on this form, which owns it until the form is destroyed; the control's
  // constructor takes the form first, then args. Controls are destroyed before the form's
  // window.
  template <class Control, class... Args>
  Control* make(Args&&... args) {
    auto control = std::make_unique<Control>(*this, std::forward<Args>(args)...);
    Control* made = control.get();
    controls_.push_back(std::move(control));
    return made;
  }

  // The text of the caption bar, UTF-8; a screen reader names the window by it.
  const std::string& caption() const;
  void setCaption(const std::string& caption);

  // The client area's size, as shown now. The form has a single fixed border: the player
  // cannot resize it by dragging; the caption bar keeps its system menu and its minimise and
  // maximise buttons. setClientSize fixes it as it is given; placeAsDesigned below fits it.
  Size clientSize() const;
  void setClientSize(Size size);

  // The client size and the frame's place of the design, the place counted from the
  // top-left corner of the work area (the screen less its panels), at its designed place
  // rather than centred. When the form is shown, and again once the window system's frame
  // around it is known, it is placed in the work area of its screen as fitWindow
  // (window_fit.h) places it. Where the design does not fit there, the whole form shrinks in
  // proportion: its size, every control's place and size (bounds() reads them shrunk), every
  // font as drawn (font() keeps the design's) and the controls' own gaps, together; a label
  // that sizes itself takes the size of its text anew.
  void placeAsDesigned(Size clientSize, Point place);
  // Fits the form into workArea (the screen's coordinates) now, as a show does into its
  // screen's. REQUIRES: the form was placed as designed and all its controls are there.
  void fitInto(const Rect& workArea);
  // The factor that the form is shrunk by: 1, or less where the design does not fit.
  double zoom() const;

  // Where the window's outer top-left corner stands, relative to the top-left corner of the
  // work area.
  Point position() const;

  // The window font, which every control without a font of its own draws with.
  const Font& font() const;
  void setFont(const Font& font);

  // The order in which Tab moves the focus through controls, and Shift+Tab back; from the
  // last one Tab goes to the first. A radio group is one stop, at its selected item; a
  // disabled control is passed over. When the form is first shown, the focus is where
  // setFocus put it, else on the first control of this order that can take it.
  void setTabOrder(const std::vector<TControl*>& controls);

  // The control that has the keyboard focus within the form, or null.
  TControl* activeControl() const;

  // Shows the form. Its first activation follows from the event loop (see onActivate).
  void show();
  // Whether the window is the application's active window.
  bool active() const;

  // Runs when the window has become the application's active window: once when it is first
  // shown (even where the window system never activates it) and again whenever it becomes
  // active after losing that to another window. Returning from the error report does not
  // count, so a failing activation handler shows one report, not one after another.
  std::function<void()> onActivate;

  // Runs handler. An error that it raises stops it there and goes to the standard error
  // report over this form; afterwards the window is active again and the focus back where
  // it was. Returns whether the handler ran to its end.
  bool dispatch(const std::function<void()>& handler) noexcept;

  // Runs the first activation now if the window has been shown and it has not run yet, so
  // that no input handler can run before it.
  void ensureActivated() noexcept;

  // How controls run the handler of an input event: first the window's first activation if
  // it is still due, then handler through dispatch. Returns whether the handler ran to its
  // end; true when there is no handler.
  bool runHandler(const std::function<void()>& handler) noexcept;

  struct Native;
  Native& native() const { return *native_; }

 private:
  std::unique_ptr<Native> native_;
  std::vector<std::unique_ptr<TControl>> controls_;  // after native_: destroyed first
};

}  // namespace platform::forms
