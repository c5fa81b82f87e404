#include "platform/forms/error_report.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "platform/forms/application.h"

namespace platform::forms {

namespace {

// Room kept around the box for the window system's frame and title bar.
const QSize FrameAllowance(16, 64);

// A message box that never grows beyond the screen: a message too long to fit is shown cut,
// with an ellipsis, as far as fits, so that its OK button is always on the screen.
class ErrorReportBox : public QMessageBox {
 public:
  ErrorReportBox(QWidget* owner, const QString& message)
      : QMessageBox(QMessageBox::Critical, title(), message, QMessageBox::Ok, owner),
        message_(message) {
    setTextFormat(Qt::PlainText);  // a message that quotes a paste is never taken for markup
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box to its message
    fitOnScreen();
  }

 private:
  static QString title() {
    const std::string& title = applicationTitle();
    return title.empty() ? QGuiApplication::applicationDisplayName()
                         : QString::fromStdString(title);
  }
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

}  // namespace

void showErrorReport(QWidget* owner, std::string_view message) {
  ErrorReportBox box(owner,
                     QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  box.setFont(owner->font());
  box.exec();
}

}  // namespace platform::forms
