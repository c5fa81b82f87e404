#include "platform/forms/form.h"

#include <exception>

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>

#include "platform/forms/error_report.h"
#include "platform/forms/qt/accessibility.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/radio_group_widget.h"
#include "platform/forms/radio_group.h"

namespace platform::forms {

namespace qt {

namespace {

constexpr const char* UnknownErrorText = "Неизвестная ошибка";

// The work area of the screen the widget is on, or of the primary screen.
QRect workAreaOf(const QWidget& widget) {
  const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

FormWidget::FormWidget(TForm& owner) : owner_(owner) {
  installAccessibleRoles();
  // The form's face is the system's button-face colour, which its labels paint too.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
}

bool FormWidget::dispatch(const std::function<void()>& handler) noexcept {
  std::string message;
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = UnknownErrorText;
  }
  reportError(message);
  return false;
}

void FormWidget::reportError(const std::string& message) noexcept {
  QPointer<QWidget> focus = focusWidget();
  ++openReports_;
  showErrorReport(owner_, message);
  --openReports_;
  // Without a window manager nothing hands the activation and the focus back.
  activateWindow();
  raise();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void FormWidget::ensureActivated() noexcept {
  if (shown_ && !activatedOnce_) activate();
}

void FormWidget::activate() noexcept {
  activatedOnce_ = true;
  activationDue_ = false;
  if (owner_.onActivate) dispatch(owner_.onActivate);
}

void FormWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Some window systems never activate a window of their own accord; ask for it, and run
  // the first activation from the event loop in case the request is not answered.
  activateWindow();
  QMetaObject::invokeMethod(
      this, [this] { ensureActivated(); }, Qt::QueuedConnection);
}

bool FormWidget::event(QEvent* event) {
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

FormWidget& widgetOf(const TForm& form) {
  return *form.native().widget;
}

}  // namespace qt

TForm::Native::Native(TForm& form) : widget(std::make_unique<qt::FormWidget>(form)) {}

TForm::Native::~Native() = default;

TForm::TForm() : native_(std::make_unique<Native>(*this)) {}

TForm::~TForm() {
  controls_.clear();  // before the window they stand on
}

const std::string& TForm::caption() const {
  return native_->caption;
}

void TForm::setCaption(const std::string& caption) {
  native_->caption = caption;
  native_->widget->setWindowTitle(QString::fromStdString(caption));
}

Size TForm::clientSize() const {
  const QSize size = native_->widget->size();
  return {size.width(), size.height()};
}

void TForm::setClientSize(Size size) {
  native_->widget->setFixedSize(size.width, size.height);
}

Point TForm::position() const {
  const QPoint place = native_->widget->pos() - qt::workAreaOf(*native_->widget).topLeft();
  return {place.x(), place.y()};
}

void TForm::setPosition(Point position) {
  native_->widget->move(qt::workAreaOf(*native_->widget).topLeft() +
                        QPoint(position.x, position.y));
}

const Font& TForm::font() const {
  return native_->font;
}

void TForm::setFont(const Font& font) {
  native_->font = font;
  native_->widget->setFont(qt::toQFont(font));
  qt::setTextColor(*native_->widget, qt::toQColor(font.color));
}

void TForm::setTabOrder(const std::vector<TControl*>& controls) {
  // A radio group's items stand in the chain one after another; only the selected one takes
  // the focus by Tab (see radio_group.cpp).
  std::vector<QWidget*> chain;
  for (TControl* control : controls) {
    if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
      auto& items = qt::widgetAs<qt::RadioGroupWidget>(*group);
      for (int i = 0; i < group->itemCount(); ++i) chain.push_back(items.item(i));
    } else {
      chain.push_back(&qt::widgetOf(*control));
    }
  }
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

TControl* TForm::activeControl() const {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != native_->widget.get()) return nullptr;
  return qt::controlOf(focus);
}

void TForm::show() {
  native_->widget->show();
}

bool TForm::active() const {
  return native_->widget->isActiveWindow();
}

bool TForm::dispatch(const std::function<void()>& handler) noexcept {
  return native_->widget->dispatch(handler);
}

void TForm::ensureActivated() noexcept {
  native_->widget->ensureActivated();
}

bool TForm::runHandler(const std::function<void()>& handler) noexcept {
  if (!handler) return true;
  ensureActivated();
  return dispatch(handler);
}

}  // namespace platform::forms
