// The application's title, kept apart from the toolkit: every backend's error report reads
// it. Not the toolkit's application name, which Qt would append to every window's caption.
#include "platform/forms/application.h"

namespace platform::forms {

namespace {

std::string& title() {
  static std::string title;
  return title;
}

}  // namespace

const std::string& applicationTitle() {
  return title();
}

void setApplicationTitle(const std::string& newTitle) {
  title() = newTitle;
}

}  // namespace platform::forms
