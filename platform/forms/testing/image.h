// A picture of a form or a control as the player sees it, taken by the test driver: one
// pixel per device pixel, so that at a scale of 2 a control of 100 × 50 pixels of design
// gives 200 × 100 pixels. No toolkit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms/look.h"

namespace platform::forms::testing {

struct Image {
  int width = 0;
  int height = 0;
  double scale = 1;                   // device pixels per pixel of design
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row from the top-left

  // REQUIRES: 0 <= x < width, 0 <= y < height.
  Color at(int x, int y) const {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
    return Color::rgb(p >> 16 & 0xff, p >> 8 & 0xff, p & 0xff);
  }
  // The pixel's brightness from 0 (black) to 255 (white), weighing green most.
  int grey(int x, int y) const {
    const Color c = at(x, y);
    return (c.red * 11 + c.green * 16 + c.blue * 5) / 32;
  }
  // The point of design at the centre of device pixel (x, y), in the picture's own
  // coordinates, as a fraction.
  double designX(int x) const { return (x + 0.5) / scale; }
  double designY(int y) const { return (y + 0.5) / scale; }
};

}  // namespace platform::forms::testing
