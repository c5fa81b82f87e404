// Fonts and colours of controls, given the way a form's design states them.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace platform::forms {

// A font of the given family whose characters are pixelHeight pixels high (the em height,
// without the font's internal leading). Families missing from the system resolve through
// fontconfig: "Times New Roman" to the metric-compatible Liberation Serif.
QFont makeFont(const char* family, int pixelHeight);

// Sets the colour that control draws its text in while it is enabled; disabled, it draws
// its text greyed, as the style does.
void setTextColor(QWidget& control, const QColor& color);

}  // namespace platform::forms
