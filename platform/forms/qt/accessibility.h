// How the window reads through an accessibility client such as a screen reader. The
// toolkit describes most controls well by itself; this adds what it cannot know:
//   - a form is a window (a frame), named by its caption;
//   - a message box, the standard error report, is an alert named by its message;
//   - a control may carry the captions of some labels as its description, kept in step,
//     so that a player who stays in that control can still read what those labels say.
// Not thread-safe: used on the window thread only.
#pragma once

#include <vector>

class QWidget;

namespace platform::forms {

class TLabel;

// Teaches the toolkit the roles above. Idempotent; every form calls it when it is created.
void installAccessibleRoles();

// Makes the accessible description of control the captions of labels, in this order, as
// shown (a CR as a line break), the empty ones left out, one per line. It follows every
// later change of a caption, and each change reaches an accessibility client as a change
// of control's description. REQUIRES: labels and control sit on one form, which owns them.
void describeBy(QWidget& control, const std::vector<TLabel*>& labels);

}  // namespace platform::forms
