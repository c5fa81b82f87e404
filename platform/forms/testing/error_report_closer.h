// Closes the standard error reports that code under test shows, the way a player would
// press OK, and keeps what each showed. Tests hold one around an action that may report an
// error; it sets the error report's test hook for as long as it lives. One at a time. No
// toolkit: it works through error_report.h.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/error_report.h"

namespace platform::forms::testing {

class ErrorReportCloser {
 public:
  ErrorReportCloser();
  ~ErrorReportCloser();
  ErrorReportCloser(const ErrorReportCloser&) = delete;
  ErrorReportCloser& operator=(const ErrorReportCloser&) = delete;

  // The messages of the reports closed so far, UTF-8, oldest first.
  const std::vector<std::string>& texts() const { return texts_; }
  int count() const { return static_cast<int>(texts_.size()); }
  // How many of the reports had anything but a single OK button.
  int boxesNotOkOnly() const { return boxesNotOkOnly_; }
  // The last report closed. REQUIRES: count() > 0.
  const ShownErrorReport& last() const { return last_; }

 private:
  std::vector<std::string> texts_;
  int boxesNotOkOnly_ = 0;
  ShownErrorReport last_;
};

}  // namespace platform::forms::testing
