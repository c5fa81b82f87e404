#include "platform/forms/qt/look.h"

#include <QPalette>
#include <QWidget>

namespace platform::forms {

QFont makeFont(const char* family, int pixelHeight) {
  QFont font(QString::fromUtf8(family));
  font.setPixelSize(pixelHeight);
  font.setStyleHint(QFont::Serif);
  return font;
}

void setTextColor(QWidget& control, const QColor& color) {
  QPalette palette = control.palette();
  // The disabled group keeps the style's greyed colours, so that a disabled control looks it.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(group, role, color);
  control.setPalette(palette);
}

}  // namespace platform::forms
