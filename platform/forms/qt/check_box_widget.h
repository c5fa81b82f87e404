// CheckBoxWidget: the check box behind a TCheckBox. The toolkit's check box draws one line
// only, so the caption is broken into lines here, anew whenever the box's size, font or
// style changes; a click anywhere on the caption still toggles the box.
#pragma once

#include <string>

#include <QCheckBox>

class QFontMetrics;

namespace platform::forms::qt {

// text broken at spaces into lines no wider than width, joined by line feeds; a word wider
// than width keeps a line of its own. Trailing spaces do not count against the width.
QString wrapToWidth(const QString& text, const QFontMetrics& metrics, int width);

class CheckBoxWidget : public QCheckBox {
 public:
  // Starts unchecked.
  CheckBoxWidget(QWidget* parent, const std::string& caption);

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void wrapCaption();

  std::string caption_;
};

}  // namespace platform::forms::qt
