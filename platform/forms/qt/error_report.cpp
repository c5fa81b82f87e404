#include "platform/forms/error_report.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/forms/application.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"

namespace platform::forms {

namespace {

// Room kept around the box for the window system's frame and title bar.
const QSize FrameAllowance(16, 64);

ErrorReportHook& hook() {
  static ErrorReportHook hook;
  return hook;
}

// A message box that never grows beyond the screen: a message too long to fit is shown cut,
// with an ellipsis, as far as fits, so that its OK button is always on the screen.
class ErrorReportBox : public QMessageBox {
 public:
  ErrorReportBox(QWidget* owner, const QString& title, const QString& message)
      : QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok, owner),
        message_(message) {
    setTextFormat(Qt::PlainText);  // a message that quotes a paste is never taken for markup
  }

  // What the box shows now, as the test hook reports it.
  ShownErrorReport shown() const;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box to its message
    fitOnScreen();
  }

 private:
  // Cuts the message to what fits the screen and places the box anew, when it is too big.
  void fitOnScreen();
  void showCut(qsizetype kept);

  QString message_;
};

void ErrorReportBox::fitOnScreen() {
  const QSize room = screen()->availableGeometry().size() - FrameAllowance;
  auto fits = [&] { return width() <= room.width() && height() <= room.height(); };
  if (fits()) return;
  // The longest start of the message that fits, as the box grows with the text it shows:
  // found by doubling, then halving, so that no text much longer than that is laid out.
  qsizetype fitting = 0;
  qsizetype tooLong = message_.size();
  for (qsizetype kept = 64; kept < tooLong; kept *= 2) {
    showCut(kept);
    (fits() ? fitting : tooLong) = kept;  // the first too long ends the doubling
  }
  while (tooLong - fitting > 1) {
    const qsizetype middle = fitting + (tooLong - fitting) / 2;
    showCut(middle);
    (fits() ? fitting : tooLong) = middle;
  }
  showCut(fitting);
  adjustPosition(parentWidget());
}

void ErrorReportBox::showCut(qsizetype kept) {
  if (kept > 0 && message_.at(kept - 1).isHighSurrogate()) --kept;  // a character stays whole
  setText(message_.left(kept) + u'…');
}

ShownErrorReport ErrorReportBox::shown() const {
  ShownErrorReport shown{
      .title = windowTitle().toStdString(),
      .message = text().toStdString(),
      .font = {.family = font().family().toStdString(), .pixelHeight = font().pixelSize()},
      .box = qt::toRect(frameGeometry()),
      .okButton = {},
      .workArea = qt::toRect(screen()->availableGeometry())};
  const QAbstractButton* ok = button(QMessageBox::Ok);
  shown.okOnly = ok && buttons().size() == 1;
  if (ok) shown.okButton = qt::toRect(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
  return shown;
}

}  // namespace

void showErrorReport(const TForm& owner, std::string_view message) {
  QWidget& window = qt::widgetOf(owner);
  const std::string& title = applicationTitle();
  ErrorReportBox box(
      &window,
      title.empty() ? QGuiApplication::applicationDisplayName() : QString::fromStdString(title),
      QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  box.setFont(window.font());
  if (hook()) {
    // From the box's own event loop, once it is on the screen.
    QTimer::singleShot(0, &box, [&box] {
      hook()(box.shown());
      box.button(QMessageBox::Ok)->click();
    });
  }
  box.exec();
}

void setErrorReportHook(ErrorReportHook newHook) {
  hook() = std::move(newHook);
}

}  // namespace platform::forms
