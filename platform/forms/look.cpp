/*
 * Builds toolkit fonts by pixel height, and gives a control one text colour for its window, input
 * and button text roles.
 */
#include "platform/forms/look.h"

#include <QPalette>
#include <QWidget>

namespace platform::forms {

QFont makeFont(const char* family, int pixelHeight) {
  QFont font(QString::fromUtf8(family));
  font.setPixelSize(pixelHeight);
  // The serif hint makes a family the system lacks fall back to a serif face.
  font.setStyleHint(QFont::Serif);
  return font;
}

void setTextColor(QWidget& control, const QColor& color) {
  QPalette palette = control.palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  palette.setColor(QPalette::ButtonText, color);
  control.setPalette(palette);
}

}  // namespace platform::forms
