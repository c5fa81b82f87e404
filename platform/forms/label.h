// TLabel: a static text on a form. Its caption is kept exactly as set, lone CRs included,
// and shown with each CR as a line break; it is never taken for markup or for a mnemonic
// (an & shows as itself). A label paints its background in the form's colour.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace platform::forms {

class TLabel : public TControl {
 public:
  enum class Sizing {
    Fixed,     // keeps its bounds; words wrap within them
    AutoSize,  // takes the width of its longest line and the height of all its lines, from
               // its top-left corner, at every change of its caption; never wraps. Give it
               // its font before its caption.
  };

  // Starts with an empty caption.
  TLabel(TForm& form, Rect bounds, Sizing sizing);
  ~TLabel() override;

  Sizing sizing() const { return sizing_; }

  // UTF-8, lines separated by a lone CR.
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);

  // Names control for a screen reader, as the prompt of a field does: the control's
  // accessible name is this label's caption, and it is labelled by this label.
  void setFocusControl(TControl& control);

  // Runs listener after every later change of the caption, once the label shows it.
  void addCaptionListener(std::function<void()> listener);

 private:
  Sizing sizing_;
  std::string caption_;
  std::vector<std::function<void()>> captionListeners_;
};

}  // namespace platform::forms
