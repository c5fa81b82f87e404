#include "platform/forms/form.h"

#include <cmath>
#include <exception>
#include <new>

#include <QDir>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>

#include "platform/errors.h"
#include "platform/forms/accessibility.h"
#include "platform/forms/error_report.h"
#include "platform/forms/label.h"
#include "platform/forms/window_fit.h"

namespace platform::forms {

namespace {

constexpr const char* UnknownErrorText = "Неизвестная ошибка";
constexpr const char* OutOfMemoryText = "Ошибка: недостаточно памяти";

// The message of an error about a file, with the folder that its name counts from (the
// current directory) on a line of its own: a player who started the game from a menu
// learns there where its files are.
std::string withFolder(const InOutError& error) {
  const QString folder = QDir::toNativeSeparators(QDir::currentPath());
  if (folder.isEmpty()) return error.what();
  return std::string(error.what()) + "\nПапка с файлами игры:\n" + folder.toStdString();
}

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
  } catch (const InOutError& error) {
    message = withFolder(error);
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

void TForm::placeAsDesigned(QSize clientSize, QPoint place) {
  designSize_ = clientSize;
  designPlace_ = place;
  placedAsDesigned_ = true;
  setFixedSize(clientSize);
  move(place);
}

QMargins TForm::frameMargins() const {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                  frame.right() - client.right(), frame.bottom() - client.bottom());
}

void TForm::fitInto(const QRect& workArea) {
  if (fitting_) return;  // moving the form below reports a move
  fitting_ = true;
  fittedFrame_ = frameMargins();
  const WindowFit fit =
      fitWindow(workArea, fittedFrame_, designSize_, designPlace_, devicePixelRatioF());
  if (fit.zoom != zoom_) applyZoom(fit.zoom);
  setFixedSize(fit.clientSize);
  move(fit.framePlace);
  fittedPlace_ = fit.framePlace;
  fitting_ = false;
}

// Fonts first shrink by rounding down, so that no text grows against the box it was
// designed for; a self-sizing label then takes the size of its text anew.
void TForm::applyZoom(double zoom) {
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
      design.control->setGeometry(zoomed(design.bounds, zoom));
  for (const Design& design : designs_) {
    if (!design.control || design.fontPixels <= 0) continue;
    QFont font = design.control->font();
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(design.fontPixels * zoom))));
    design.control->setFont(font);
  }
  for (TLabel* label : findChildren<TLabel*>())
    if (label->sizesItself()) label->resize(label->sizeHint());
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
void TForm::refitOnceFramed() {
  if (!placedAsDesigned_ || !isVisible() || !screen()) return;
  const bool framedAnew = frameMargins() != fittedFrame_;
  const bool misplaced = frameGeometry().topLeft() != fittedPlace_ && placeRequests_ < 3;
  if (!framedAnew && !misplaced) return;
  if (!framedAnew) ++placeRequests_;
  fitInto(workAreaOf(*screen()));
}

void TForm::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  refitOnceFramed();
}

bool TForm::event(QEvent* event) {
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

int zoomedFor(const QWidget* control, int designPixels) {
  const TForm* form = TForm::of(const_cast<QWidget*>(control));
  return form ? zoomed(designPixels, form->zoom()) : designPixels;
}

bool runControlHandler(QWidget* control, const std::function<void()>& handler) noexcept {
  TForm* form = TForm::of(control);
  if (!form || !handler) return true;
  form->ensureActivated();
  return form->dispatch(handler);
}

}  // namespace platform::forms
