// The Qt backend's side of look.h: the toolkit's fonts and colours for the value types of the
// forms' interface. The chart, a Qt program of its own, uses these too.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include "platform/forms/look.h"

class QWidget;

namespace platform::forms::qt {

// Rectangles of the forms' interface and of the toolkit, which measure alike.
inline QRect toQRect(const Rect& r) {
  return QRect(r.left, r.top, r.width, r.height);
}
inline Rect toRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

// A font of the given family whose characters are pixelHeight pixels high (the em height,
// without the font's internal leading), asked for as a serif. Families missing from the
// system resolve through fontconfig: "Times New Roman" to the metric-compatible Liberation
// Serif. Qt picks fonts by the characters they hold, so a charset needs no asking.
QFont makeFont(const char* family, int pixelHeight);
QFont toQFont(const Font& font);

// The colour, a system colour taken from the application's palette.
QColor toQColor(const Color& color);

// Sets the colour that control draws its text in while it is enabled; disabled, it draws
// its text greyed, as the style does.
void setTextColor(QWidget& control, const QColor& color);

}  // namespace platform::forms::qt
