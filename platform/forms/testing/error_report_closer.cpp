/*
 * Records each error report shown while it lives, through a hook that the destructor removes
 * again.
 */
#include "platform/forms/testing/error_report_closer.h"

namespace platform::forms::testing {

ErrorReportCloser::ErrorReportCloser() {
  setErrorReportHook([this](const ShownErrorReport& shown) {
    texts_.push_back(shown.message);
    if (!shown.okOnly) ++boxesNotOkOnly_;
    last_ = shown;
  });
}

ErrorReportCloser::~ErrorReportCloser() {
  setErrorReportHook({});
}

}  // namespace platform::forms::testing
