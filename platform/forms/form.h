// TForm: a top-level window with an activation event, on which every other control sits.
// It is also the one place where control handlers run: dispatch() catches the errors that
// a handler raises and shows them in the standard error report, so that no error unwinds
// through the toolkit (its libraries are built without exception support).
// Not thread-safe: a form and its controls live on the window thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QMargins>
#include <QPointer>
#include <QWidget>

namespace platform::forms {

class TForm : public QWidget {
 public:
  explicit TForm(QWidget* parent = nullptr);

  // Runs when the window has become the application's active window: once when it is first
  // shown (even where the window system never activates it) and again whenever it becomes
  // active after losing that to another window. Returning from the error report does not
  // count, so a failing activation handler shows one report, not one after another.
  std::function<void()> onActivate;

  // Runs handler. An error that it raises stops it there and goes to the standard error
  // report; afterwards the window is active again and the focus back where it was.
  // Returns whether the handler ran to its end.
  bool dispatch(const std::function<void()>& handler) noexcept;

  // Runs the first activation now if the window has been shown and it has not run yet, so
  // that no input handler can run before it.
  void ensureActivated() noexcept;

  // The form that a control sits on, or null.
  static TForm* of(QWidget* control);

  // The client size and the frame's place of the design, the place counted from the
  // top-left corner of the work area (the screen less its panels). The form keeps that
  // size; when it is shown, and again once the window system's frame around it is known, it
  // is placed in the work area of its screen as fitWindow (window_fit.h) places it. Where
  // the design does not fit there, the whole form shrinks in proportion: its size, every
  // control's place and size, every font and the controls' own gaps, together.
  void placeAsDesigned(QSize clientSize, QPoint place);
  // Fits the form into workArea now, as a show does into its screen's. REQUIRES: the form
  // was placed as designed and all its controls are there.
  void fitInto(const QRect& workArea);
  // The factor that the form is shrunk by: 1, or less where the design does not fit.
  double zoom() const { return zoom_; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void activate() noexcept;
  void reportError(const std::string& message) noexcept;
  QMargins frameMargins() const;
  void refitOnceFramed();
  void applyZoom(double zoom);

  // A control's designed place and size, and a font's designed height (0: no font of its own).
  struct Design {
    QPointer<QWidget> control;
    QRect bounds;
    int fontPixels;
  };
  std::vector<Design> designs_;  // the form first; taken when it first shrinks
  QSize designSize_;
  QPoint designPlace_;
  bool placedAsDesigned_ = false;
  bool fitting_ = false;
  QMargins fittedFrame_;
  QPoint fittedPlace_;
  int placeRequests_ = 0;
  double zoom_ = 1.0;

  bool shown_ = false;
  bool activatedOnce_ = false;
  bool activationDue_ = true;  // the next activation of the window runs onActivate
  int openReports_ = 0;
};

// Runs the handler of an input event of control: first the window's first activation if it
// is still due, then the handler through the form's dispatch. Returns whether the handler
// ran to its end; true when there is no handler or no form.
bool runControlHandler(QWidget* control, const std::function<void()>& handler) noexcept;

// A control's designed length in pixels at the zoom of the form it sits on, for the gaps
// that the control draws itself.
int zoomedFor(const QWidget* control, int designPixels);

}  // namespace platform::forms
