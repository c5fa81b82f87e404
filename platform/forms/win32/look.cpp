// Fonts and colours of the interface as the system's.
#include <algorithm>
#include <cmath>

#include "platform/forms/win32/native.h"

namespace platform::forms::win32 {

namespace {

bool isSerif(const std::string& family) {
  const bool sans = family.find("Sans") != std::string::npos;
  return !sans &&
         (family.find("Roman") != std::string::npos || family.find("Serif") != std::string::npos ||
          family.find("Times") != std::string::npos);
}

}  // namespace

// A character height asked for as a negative height is the em height, without the
// internal leading: the height the design gives. At the screen's density it is rounded
// down, as at the zoom, so that no text grows against the box it was designed for (the
// prompt against the digit field). A roman family makes any fallback a serif.
int zoomedPixelHeight(const Font& font, double zoom) {
  return std::max(1, static_cast<int>(std::floor(font.pixelHeight * zoom)));
}

HFONT makeFont(const Font& font, double zoom, double dpiScale) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW logical = metrics.lfMessageFont;  // the system's default font
  if (font.pixelHeight > 0)
    logical.lfHeight = -std::max(
        1L, static_cast<LONG>(std::floor(zoomedPixelHeight(font, zoom) * dpiScale + 1e-9)));
  else
    logical.lfHeight = static_cast<LONG>(std::lround(logical.lfHeight * zoom * dpiScale));
  if (!font.family.empty()) {
    const std::wstring family = widen(font.family);
    lstrcpynW(logical.lfFaceName, family.c_str(), LF_FACESIZE);
    logical.lfPitchAndFamily = VARIABLE_PITCH | (isSerif(font.family) ? FF_ROMAN : FF_DONTCARE);
  }
  logical.lfCharSet = font.charset == Charset::Cyrillic ? RUSSIAN_CHARSET : DEFAULT_CHARSET;
  logical.lfWeight = FW_NORMAL;
  logical.lfItalic = FALSE;
  return CreateFontIndirectW(&logical);
}

COLORREF toColorRef(const Color& color) {
  switch (color.kind) {
    case Color::Kind::WindowText:
      return GetSysColor(COLOR_WINDOWTEXT);
    case Color::Kind::ButtonFace:
      return GetSysColor(COLOR_BTNFACE);
    case Color::Kind::Rgb:
      break;
  }
  return RGB(color.red, color.green, color.blue);
}

}  // namespace platform::forms::win32
