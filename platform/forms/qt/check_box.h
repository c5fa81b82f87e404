// TCheckBox: a check box whose caption wraps within its bounds. The toolkit's check box
// draws one line only, so the caption is broken into lines here; a click anywhere on the
// caption still toggles the box.
#pragma once

#include <functional>
#include <string>

#include <QCheckBox>

class QFontMetrics;

namespace platform::forms {

// text broken at spaces into lines no wider than width, joined by line feeds; a word wider
// than width keeps a line of its own. Trailing spaces do not count against the width.
QString wrapToWidth(const QString& text, const QFontMetrics& metrics, int width);

class TCheckBox : public QCheckBox {
 public:
  // REQUIRES: parent is the form or a control on it; it owns the box. Starts unchecked.
  TCheckBox(QWidget* parent, const QRect& bounds, const std::string& caption);

  // Runs through the form's dispatch when the player turns the box on or off.
  std::function<void()> onClick;

  const std::string& caption() const { return caption_; }

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void wrapCaption();

  std::string caption_;
};

}  // namespace platform::forms
