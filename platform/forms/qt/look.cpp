/*
 * Converts the forms' font and colour values into the toolkit's own. setTextColor recolours only
 * the enabled palette groups.
 */
#include "platform/forms/qt/look.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace platform::forms::qt {

QFont makeFont(const char* family, int pixelHeight) {
  QFont font(QString::fromUtf8(family));
  font.setPixelSize(pixelHeight);
  font.setStyleHint(QFont::Serif);
  return font;
}

QFont toQFont(const Font& font) {
  // An empty family takes the application font. A positive pixelHeight then overrides the size.
  QFont made = font.family.empty() ? QApplication::font() : makeFont(font.family.c_str(), 1);
  if (font.pixelHeight > 0) made.setPixelSize(font.pixelHeight);
  return made;
}

QColor toQColor(const Color& color) {
  switch (color.kind) {
    case Color::Kind::WindowText:
      return QApplication::palette().color(QPalette::WindowText);
    case Color::Kind::ButtonFace:
      return QApplication::palette().color(QPalette::Button);
    case Color::Kind::Rgb:
      break;
  }
  // Only Rgb leaves the switch; its three components make the colour.
  return QColor(color.red, color.green, color.blue);
}

void setTextColor(QWidget& control, const QColor& color) {
  // Sets six entries: three text roles in each of the Active and Inactive groups.
  QPalette palette = control.palette();
  // The disabled group keeps the style's greyed colours, so that a disabled control looks it.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(group, role, color);
  control.setPalette(palette);
}

}  // namespace platform::forms::qt
