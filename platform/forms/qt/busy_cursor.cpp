#include "platform/forms/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform::forms {

// The window system is told at once, with no event handled: the cursor changes although
// the work keeps the event loop waiting.
BusyCursor::BusyCursor() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
  QGuiApplication::restoreOverrideCursor();
}

bool BusyCursor::shown() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace platform::forms
