#include "platform/forms/window_fit.h"

#include <algorithm>
#include <cmath>

namespace platform::forms {

WindowFit fitWindow(const Rect& workArea, const Margins& frame, Size designClient,
                    Point designPlace, double scale) {
  const int border = std::max(0, frame.left - (scale > 1 ? 1 : 0));
  const Point framePlace{workArea.left + std::max(designPlace.x, -border),
                         workArea.top + std::max(designPlace.y, -border)};
  const Point client{framePlace.x + frame.left, framePlace.y + frame.top};
  const int roomWidth = workArea.right() - client.x;
  const int roomHeight = workArea.bottom() - client.y;
  const double zoom = std::clamp(
      std::min(double(roomWidth) / designClient.width, double(roomHeight) / designClient.height),
      0.05, 1.0);
  const Size size{std::max(1, int(std::floor(designClient.width * zoom))),
                  std::max(1, int(std::floor(designClient.height * zoom)))};
  return {.zoom = zoom, .clientSize = size, .framePlace = framePlace};
}

Rect workAreaOf(const Rect& available, const Rect& whole, double scale) {
  Rect area = available;
  if (scale == std::floor(scale)) return area;
  // A pixel that a panel covers in part counts as the panel's; the last row and column may
  // stand in part beyond the screen's device pixels (768 / 1.75 rounds up to 439).
  if (area.top > whole.top) {
    ++area.top;
    --area.height;
  }
  if (area.left > whole.left) {
    ++area.left;
    --area.width;
  }
  --area.height;
  --area.width;
  return area;
}

int zoomed(int designPixels, double zoom) {
  return static_cast<int>(std::lround(designPixels * zoom));
}

Rect zoomed(const Rect& design, double zoom) {
  const int left = zoomed(design.left, zoom);
  const int top = zoomed(design.top, zoom);
  return {left, top, zoomed(design.right(), zoom) - left, zoomed(design.bottom(), zoom) - top};
}

}  // namespace platform::forms
