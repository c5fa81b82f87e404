// The application object of a test program that drives real widgets, created on first use
// and kept to the end of the program, never destroyed (the toolkit allows only one per process).
#pragma once

class QApplication;

namespace platform::forms::testing {

QApplication& testApplication();

}  // namespace platform::forms::testing
