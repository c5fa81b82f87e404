// FormWidget: the top-level widget behind a TForm. It turns the toolkit's activation and
// show events into the form's activation, and shows the errors of handlers in the standard
// error report. Window thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include "platform/forms/window_fit.h"

class QScreen;

namespace platform::forms {
class TForm;
}  // namespace platform::forms

namespace platform::forms::qt {

class FormWidget : public QWidget {
 public:
  // owner must outlive the widget.
  explicit FormWidget(TForm& owner);

  TForm& owner() const { return owner_; }

  // See TForm.
  bool dispatch(const std::function<void()>& handler) noexcept;
  void ensureActivated() noexcept;
  void placeAsDesigned(Size clientSize, Point place);
  void fitInto(const Rect& workArea);
  double zoom() const { return zoom_; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void activate() noexcept;
  void reportError(const std::string& message) noexcept;
  Margins frameMargins() const;
  void refitOnceFramed();
  void applyZoom(double zoom);

  // A control's designed place and size, and a font's designed height (0: no font of its own).
  struct Design {
    QPointer<QWidget> control;
    QRect bounds;
    int fontPixels;
  };
  std::vector<Design> designs_;  // the form first; taken when it first shrinks
  Size designSize_;
  Point designPlace_;
  bool placedAsDesigned_ = false;
  bool fitting_ = false;
  Margins fittedFrame_;
  QPoint fittedPlace_;
  int placeRequests_ = 0;
  double zoom_ = 1.0;

  TForm& owner_;
  bool shown_ = false;
  bool activatedOnce_ = false;
  bool activationDue_ = true;  // the next activation of the window runs onActivate
  int openReports_ = 0;
};

// The work area of the screen, in the toolkit's pixels (see workAreaOf in window_fit.h).
Rect workAreaOf(const QScreen& screen);

// A control's designed length in pixels at the zoom of the form it sits on, for the gaps
// that the control draws itself.
int zoomedFor(const QWidget* control, int designPixels);

}  // namespace platform::forms::qt
