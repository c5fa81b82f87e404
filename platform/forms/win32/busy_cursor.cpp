#include "platform/forms/busy_cursor.h"

#include <windows.h>

namespace platform::forms {

namespace {

int guards = 0;
HCURSOR ordinary = nullptr;

}  // namespace

// The cursor is set at once; the forms keep it busy while a guard lives (WM_SETCURSOR).
BusyCursor::BusyCursor() {
  if (guards++ == 0) ordinary = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

BusyCursor::~BusyCursor() {
  if (--guards == 0) SetCursor(ordinary ? ordinary : LoadCursorW(nullptr, IDC_ARROW));
}

bool BusyCursor::shown() {
  return guards > 0;
}

}  // namespace platform::forms
