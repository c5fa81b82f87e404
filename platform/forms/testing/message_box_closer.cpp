/*
 * Polls the application's active modal widget every 20 milliseconds from the event loop. When that
 * widget is a visible message box, its text, title, font and geometry are recorded, and then it is
 * closed by its OK button or, if it has none, rejected. The timer fires only while an event loop
 * runs, so tests use processEventsFor and activateAgain to let it run.
 */
#include "platform/forms/testing/message_box_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QScreen>
#include <QtTest/QTest>

namespace platform::forms::testing {

MessageBoxCloser::MessageBoxCloser() {
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, [this] { closeOpenBox(); });
  timer_.start();
}

void MessageBoxCloser::closeOpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  texts_.push_back(box->text().toStdString());
  lastTitle_ = box->windowTitle().toStdString();
  lastFontFamily_ = box->font().family().toStdString();
  lastFontPixelSize_ = box->font().pixelSize();
  lastBoxGeometry_ = box->frameGeometry();
  lastScreenGeometry_ = box->screen()->availableGeometry();
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  lastOkButtonGeometry_ = ok ? QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()) : QRect();
  // A box counts here when it has no OK button or has any button besides OK. For example, OK with
  // Cancel makes two buttons and counts.
  if (!ok || box->buttons().size() != 1) ++boxesNotOkOnly_;
  if (ok)
    ok->click();
  else
    box->reject();
}

void processEventsFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool activateAgain(QWidget& window) {
  QWidget other;
  other.show();
  other.activateWindow();
  // Another window takes activation first, so that giving it back to window raises a fresh
  // activation.
  if (!QTest::qWaitForWindowActive(&other)) return false;
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  processEventsFor(20);
  return true;
}

}  // namespace platform::forms::testing
