// TLabel: a static text. Its caption is kept exactly as set, lone CRs included, and shown
// with each CR as a line break.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QLabel>

namespace platform::forms {

class TLabel : public QLabel {
 public:
  enum class Sizing {
    Fixed,     // keeps its bounds; words wrap within them
    AutoSize,  // grows or shrinks to its text from the top-left corner; lines never wrap
  };

  // REQUIRES: parent is the form or a control on it; it owns the label.
  TLabel(QWidget* parent, const QRect& bounds, Sizing sizing);

  // UTF-8, lines separated by a lone CR.
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);

  bool sizesItself() const { return sizing_ == Sizing::AutoSize; }

  // Runs listener after every later change of the caption, once the label shows it.
  void addCaptionListener(std::function<void()> listener);

 private:
  std::string caption_;
  std::vector<std::function<void()>> captionListeners_;
  Sizing sizing_;
};

}  // namespace platform::forms
