#include "platform/forms/accessibility.h"

#include "platform/forms/label.h"
#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

std::string shownCaptions(const std::vector<const TLabel*>& labels) {
  std::string lines;
  for (const TLabel* label : labels) {
    if (label->caption().empty()) continue;
    if (!lines.empty()) lines += '\n';
    for (const char c : label->caption()) lines += c == '\r' ? '\n' : c;
  }
  return lines;
}

}  // namespace

// The description is kept with the control, and each change is announced to accessibility
// clients as the system announces its own (EVENT_OBJECT_DESCRIPTIONCHANGE).
void describeBy(TControl& control, const std::vector<TLabel*>& labels) {
  const std::vector<const TLabel*> sources(labels.begin(), labels.end());
  TControl::Native* described = &control.native();
  auto refresh = [sources, described] {
    const std::string description = shownCaptions(sources);
    if (description == described->description) return;
    described->description = description;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, described->window, OBJID_CLIENT, CHILDID_SELF);
  };
  for (TLabel* label : labels) label->addCaptionListener(refresh);
  refresh();
}

}  // namespace platform::forms
