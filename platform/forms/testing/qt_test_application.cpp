/*
 * Builds the single QApplication on the first call and returns that same one on every later call.
 * argc and argv are static because QApplication keeps references to them.
 */
#include "platform/forms/testing/qt_test_application.h"

#include <QApplication>

namespace platform::forms::testing {

QApplication& testApplication() {
  static int argc = 1;
  static char name[] = "game110_test";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

}  // namespace platform::forms::testing
