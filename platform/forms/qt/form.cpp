#include "platform/forms/form.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>

#include "platform/forms/error_report.h"
#include "platform/forms/label.h"
#include "platform/forms/qt/accessibility.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/radio_group_widget.h"
#include "platform/forms/radio_group.h"

namespace platform::forms {

namespace qt {

namespace {

// The work area of the screen the widget is on, or of the primary screen.
QRect workAreaNear(const QWidget& widget) {
  const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
  return screen ? toQRect(workAreaOf(*screen)) : QRect();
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
  } catch (...) {
    message = errorReportText(std::current_exception());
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

void FormWidget::placeAsDesigned(Size clientSize, Point place) {
  designSize_ = clientSize;
  designPlace_ = place;
  placedAsDesigned_ = true;
  setFixedSize(clientSize.width, clientSize.height);
  move(place.x, place.y);
}

Margins FormWidget::frameMargins() const {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

void FormWidget::fitInto(const Rect& workArea) {
  if (fitting_) return;  // moving the form below reports a move
  fitting_ = true;
  fittedFrame_ = frameMargins();
  const WindowFit fit =
      fitWindow(workArea, fittedFrame_, designSize_, designPlace_, devicePixelRatioF());
  if (fit.zoom != zoom_) applyZoom(fit.zoom);
  setFixedSize(fit.clientSize.width, fit.clientSize.height);
  fittedPlace_ = QPoint(fit.framePlace.x, fit.framePlace.y);
  move(fittedPlace_);
  fitting_ = false;
}

// Fonts first shrink by rounding down, so that no text grows against the box it was
// designed for; a self-sizing label then takes the size of its text anew.
void FormWidget::applyZoom(double zoom) {
  if (designs_.empty()) {
    designs_.push_back({this, QRect(), font().pixelSize()});
    for (QWidget* control : findChildren<QWidget*>()) {
      if (control->isWindow()) continue;
      const int fontPixels =
          control->testAttribute(Qt::WA_SetFont) ? control->font().pixelSize() : 0;
      designs_.push_back({control, control->geometry(), fontPixels});
    }
  }
  zoom_ = zoom;
  for (const Design& design : designs_)
    if (design.control && design.control->parentWidget() == this)
      design.control->setGeometry(toQRect(zoomed(toRect(design.bounds), zoom)));
  for (const Design& design : designs_) {
    if (!design.control || design.fontPixels <= 0) continue;
    QFont font = design.control->font();
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(design.fontPixels * zoom))));
    design.control->setFont(font);
  }
  for (QWidget* child : findChildren<QWidget*>()) {
    auto* label = dynamic_cast<TLabel*>(controlOf(child));
    if (label && label->sizing() == TLabel::Sizing::AutoSize && &widgetOf(*label) == child)
      child->resize(child->sizeHint());
  }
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
  if (placedAsDesigned_ && screen()) fitInto(workAreaOf(*screen()));
  if (shown_) return;
  shown_ = true;
  // Some window systems never activate a window of their own accord; ask for it, and run
  // the first activation from the event loop in case the request is not answered.
  activateWindow();
  // Where the window system frames the window without moving it, the frame is known here.
  QMetaObject::invokeMethod(
      this,
      [this] {
        refitOnceFramed();
        ensureActivated();
      },
      Qt::QueuedConnection);
}

// The window system's frame becomes known only once it has framed the shown window, which
// some report as a move and others not at all; and a place asked for while the window is
// being shown may be lost. A window system that keeps the window elsewhere is asked only a
// few times.
void FormWidget::refitOnceFramed() {
  if (!placedAsDesigned_ || !isVisible() || !screen()) return;
  const bool framedAnew = frameMargins() != fittedFrame_;
  const bool misplaced = frameGeometry().topLeft() != fittedPlace_ && placeRequests_ < 3;
  if (!framedAnew && !misplaced) return;
  if (!framedAnew) ++placeRequests_;
  fitInto(workAreaOf(*screen()));
}

void FormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  refitOnceFramed();
}

bool FormWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::UpdateRequest:
      refitOnceFramed();
      break;
    case QEvent::WindowActivate:
      refitOnceFramed();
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

Rect workAreaOf(const QScreen& screen) {
  return workAreaOf(toRect(screen.availableGeometry()), toRect(screen.geometry()),
                    screen.devicePixelRatio());
}

int zoomedFor(const QWidget* control, int designPixels) {
  const auto* form = control ? dynamic_cast<const FormWidget*>(control->window()) : nullptr;
  return form ? zoomed(designPixels, form->zoom()) : designPixels;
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

void TForm::placeAsDesigned(Size clientSize, Point place) {
  native_->widget->placeAsDesigned(clientSize, place);
}

void TForm::fitInto(const Rect& workArea) {
  native_->widget->fitInto(workArea);
}

double TForm::zoom() const {
  return native_->widget->zoom();
}

Point TForm::position() const {
  const QPoint place = native_->widget->pos() - qt::workAreaNear(*native_->widget).topLeft();
  return {place.x(), place.y()};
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
