#include "platform/forms/form.h"

#include <exception>
#include <new>

#include <QEvent>
#include <QMetaObject>
#include <QPointer>

#include "platform/forms/accessibility.h"
#include "platform/forms/error_report.h"

namespace platform::forms {

namespace {

constexpr const char* UnknownErrorText = "Неизвестная ошибка";
constexpr const char* OutOfMemoryText = "Ошибка: недостаточно памяти";

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
  installAccessibleRoles();
  // The form's face is the system's button-face colour, which its labels paint too.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
}

TForm* TForm::of(QWidget* control) {
  return control ? dynamic_cast<TForm*>(control->window()) : nullptr;
}

bool TForm::dispatch(const std::function<void()>& handler) noexcept {
  std::string message;
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    // what() would name the C++ type, in English.
    message = OutOfMemoryText;
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = UnknownErrorText;
  }
  reportError(message);
  return false;
}

void TForm::reportError(const std::string& message) noexcept {
  QPointer<QWidget> focus = focusWidget();
  ++openReports_;
  showErrorReport(this, message);
  --openReports_;
  // Without a window manager nothing hands the activation and the focus back.
  activateWindow();
  raise();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void TForm::ensureActivated() noexcept {
  if (shown_ && !activatedOnce_) activate();
}

void TForm::activate() noexcept {
  activatedOnce_ = true;
  activationDue_ = false;
  if (onActivate) dispatch(onActivate);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Some window systems never activate a window of their own accord; ask for it, and run
  // the first activation from the event loop in case the request is not answered.
  activateWindow();
  QMetaObject::invokeMethod(
      this, [this] { ensureActivated(); }, Qt::QueuedConnection);
}

bool TForm::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      if (activationDue_ && openReports_ == 0) activate();
      break;
    case QEvent::WindowDeactivate:
      // Losing the activation to the error report is no reason to activate again.
      if (activatedOnce_ && openReports_ == 0) activationDue_ = true;
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool runControlHandler(QWidget* control, const std::function<void()>& handler) noexcept {
  TForm* form = TForm::of(control);
  if (!form || !handler) return true;
  form->ensureActivated();
  return form->dispatch(handler);
}

}  // namespace platform::forms
