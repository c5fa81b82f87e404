/*
 * Places a designed window in a screen's work area and finds the zoom that makes its client area
 * fit there. workAreaOf trims a fractional-scale area to whole pixels, and zoomed scales designed
 * coordinates by the zoom fitWindow returns.
 */
#include "platform/forms/window_fit.h"

#include <algorithm>
#include <cmath>

#include <QScreen>

namespace platform::forms {

WindowFit fitWindow(const QRect& workArea, const QMargins& frame, QSize designClient,
                    QPoint designPlace, double scale) {
  // For example, frame.left() 4 at scale 1.5 gives a border of 3, so a designed place of (-4, -4)
  // is held at (-3, -3).
  const int border = std::max(0, frame.left() - (scale > 1 ? 1 : 0));
  const QPoint offset(std::max(designPlace.x(), -border), std::max(designPlace.y(), -border));
  const QPoint framePlace = workArea.topLeft() + offset;
  const QPoint client = framePlace + QPoint(frame.left(), frame.top());
  const int roomWidth = workArea.right() + 1 - client.x();
  const int roomHeight = workArea.bottom() + 1 - client.y();
  // The smaller of the two ratios wins: room of 900 by 600 for a 1000 by 500 design gives 0.9, and
  // the lower bound keeps the size from vanishing.
  const double zoom = std::clamp(std::min(double(roomWidth) / designClient.width(),
                                          double(roomHeight) / designClient.height()),
                                 0.05, 1.0);
  const QSize size(std::max(1, int(std::floor(designClient.width() * zoom))),
                   std::max(1, int(std::floor(designClient.height() * zoom))));
  return {.zoom = zoom, .clientSize = size, .framePlace = framePlace};
}

QRect workAreaOf(const QScreen& screen) {
  return workAreaOf(screen.availableGeometry(), screen.geometry(), screen.devicePixelRatio());
}

QRect workAreaOf(const QRect& available, const QRect& whole, double scale) {
  QRect area = available;
  if (scale == std::floor(scale)) return area;
  // A pixel that a panel covers in part counts as the panel's; the last row and column may
  // stand in part beyond the screen's device pixels (768 / 1.75 rounds up to 439).
  if (area.top() > whole.top()) area.setTop(area.top() + 1);
  if (area.left() > whole.left()) area.setLeft(area.left() + 1);
  area.setBottom(area.bottom() - 1);
  area.setRight(area.right() - 1);
  return area;
}

int zoomed(int designPixels, double zoom) {
  return static_cast<int>(std::lround(designPixels * zoom));
}

QRect zoomed(const QRect& design, double zoom) {
  const QPoint topLeft(zoomed(design.left(), zoom), zoomed(design.top(), zoom));
  const QPoint end(zoomed(design.left() + design.width(), zoom),
                   zoomed(design.top() + design.height(), zoom));
  // Rounding both edges keeps neighbours touching: at zoom 0.5, the spans 0..3 and 3..6 become
  // 0..2 and 2..3.
  return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

}  // namespace platform::forms
