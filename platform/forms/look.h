// The value types that describe how a control looks and where it stands: points, sizes and
// rectangles in pixels at 96 pixels per inch, colours, and fonts as a form's design states
// them. They name no toolkit: each backend turns them into its own.
#pragma once

#include <cstdint>
#include <string>

namespace platform::forms {

// Positions and sizes are in pixels at 96 pixels per inch, the unit of a form's design. On
// a display of another density the backend scales them in proportion; what the player sees
// is larger or smaller, but every value read back stays in these units.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// left and top are the first pixel inside; the rectangle spans width × height pixels.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }  // the first pixel past it
  int bottom() const { return top + height; }
  Point topLeft() const { return {left, top}; }
  Point centre() const { return {left + width / 2, top + height / 2}; }
  bool contains(Point p) const {
    return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
  }
  bool contains(const Rect& r) const {
    return r.left >= left && r.top >= top && r.right() <= right() && r.bottom() <= bottom();
  }
  bool intersects(const Rect& r) const {
    return r.left < right() && left < r.right() && r.top < bottom() && top < r.bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour: either red, green and blue from 0 to 255, or one of the system's colours, which
// the backend takes from the desktop's theme when it draws.
struct Color {
  enum class Kind : std::uint8_t {
    Rgb,
    WindowText,  // the system's colour of text on a window
    ButtonFace,  // the system's colour of a button's face, and of a form's
  };
  Kind kind = Kind::Rgb;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {Kind::Rgb, r, g, b};
  }
  static constexpr Color windowText() { return {Kind::WindowText, 0, 0, 0}; }
  static constexpr Color buttonFace() { return {Kind::ButtonFace, 0, 0, 0}; }
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Black = Color::rgb(0, 0, 0);
inline constexpr Color Red = Color::rgb(255, 0, 0);

// The character set a font is asked for with. Cyrillic: a font that holds the Russian
// letters, as the game's texts need (on Windows, RUSSIAN_CHARSET).
enum class Charset : std::uint8_t { Default, Cyrillic };

// A font as a design gives it. pixelHeight is the height of its characters (the em height,
// without the font's internal leading), in pixels at 96 pixels per inch; the backend asks
// the system for a font whose characters are that high. A family the system lacks resolves
// to the system's replacement for it ("Times New Roman" to the metric-compatible Liberation
// Serif); a serif family is asked for as a roman one, so that any fallback is a serif.
// The colour is the colour the text is drawn in while its control is enabled; a disabled
// control draws its text greyed, as the system does, whatever this colour.
struct Font {
  std::string family;   // empty: the system's default font
  int pixelHeight = 0;  // 0: the system's default height
  Charset charset = Charset::Default;
  Color color = Color::windowText();
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace platform::forms
