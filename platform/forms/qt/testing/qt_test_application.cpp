#include "platform/forms/qt/testing/qt_test_application.h"

#include <QApplication>

// Under LeakSanitizer: fontconfig keeps its caches to the end of the process, on purpose, and
// so does libdbus its connection's buffer, which the toolkit opens on a real X server. The
// toolkit's own objects are not excused. Without the sanitizer nothing calls this.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace platform::forms::testing {

QApplication& testApplication() {
  static int argc = 1;
  static char name[] = "game110_test";
  static char* argv[] = {name, nullptr};
  // Tests drive widgets without a screen unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: tearing the toolkit down among the other statics at exit crashes it.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace platform::forms::testing
