// FormWidget: the top-level widget behind a TForm. It turns the toolkit's activation and
// show events into the form's activation, and shows the errors of handlers in the standard
// error report. Window thread only.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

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

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void activate() noexcept;
  void reportError(const std::string& message) noexcept;

  TForm& owner_;
  bool shown_ = false;
  bool activatedOnce_ = false;
  bool activationDue_ = true;  // the next activation of the window runs onActivate
  int openReports_ = 0;
};

}  // namespace platform::forms::qt
