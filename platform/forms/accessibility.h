// How the window reads through an accessibility client such as a screen reader. The
// toolkit or the system describes most controls well by itself; forms add what it cannot
// know:
//   - a form is a window (a frame), named by its caption;
//   - the standard error report is an alert named by its message, with its OK button;
//   - a field is named by the label whose focus control it is (TLabel::setFocusControl);
//   - a control may carry the captions of some labels as its description, kept in step, so
//     that a player who stays in that control can still read what those labels say.
// Window thread only.
#pragma once

#include <vector>

namespace platform::forms {

class TControl;
class TLabel;

// Makes the accessible description of control the captions of labels, in this order, as
// shown (a CR as a line break), the empty ones left out, one per line. It follows every
// later change of a caption, and each change reaches an accessibility client as a change
// of control's description; a caption set again to what it was is no change.
// REQUIRES: labels and control sit on one form.
void describeBy(TControl& control, const std::vector<TLabel*>& labels);

}  // namespace platform::forms
