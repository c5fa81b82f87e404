#include "chart/free_place.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace chart {

namespace {

int floorOf(double at) {
  return static_cast<int>(std::floor(at));
}

int ceilOf(double at) {
  return static_cast<int>(std::ceil(at));
}

// How far value lies outside from..to, 0 inside.
double outside(double value, double from, double to) {
  return std::max({from - value, value - to, 0.0});
}

}  // namespace

Occupancy::Occupancy(PixelRect area)
    : area_(area), columns_(static_cast<std::size_t>(std::max(area.width, 0))) {}

void Occupancy::take(int x, int top, int bottom) {
  if (x < area_.left || x >= area_.right()) return;
  top = std::max(top, area_.top);
  bottom = std::min(bottom, area_.bottom());
  if (top < bottom) columns_[static_cast<std::size_t>(x - area_.left)].emplace_back(top, bottom);
}

void Occupancy::take(const PixelRect& rect) {
  for (int x = rect.left; x < rect.right(); ++x) take(x, rect.top, rect.bottom());
}

void Occupancy::takeLine(std::span<const PixelPoint> points, double halfWidth) {
  // The area's columns alone: a line far off the picture costs nothing.
  const double firstColumn = area_.left, lastColumn = area_.right();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PixelPoint from = points[i];
    const PixelPoint to = i + 1 < points.size() ? points[i + 1] : from;
    const double left = std::max(std::min(from.x, to.x) - halfWidth, firstColumn - 1);
    const double right = std::min(std::max(from.x, to.x) + halfWidth, lastColumn + 1);
    for (int x = floorOf(left); x < ceilOf(right); ++x) {
      // The part of the segment that lies across column x, widened by the line's half width.
      auto yAt = [&](double at) {
        if (to.x == from.x) return from.y;
        const double t = std::clamp((at - from.x) / (to.x - from.x), 0.0, 1.0);
        return from.y + t * (to.y - from.y);
      };
      const double a = yAt(x - halfWidth), b = yAt(x + 1 + halfWidth);
      const double high = to.x == from.x ? std::min(from.y, to.y) : std::min(a, b);
      const double low = to.x == from.x ? std::max(from.y, to.y) : std::max(a, b);
      take(x, floorOf(high - halfWidth), ceilOf(low + halfWidth));
    }
  }
}

bool Occupancy::takesRows(int x, int top, int bottom) const {
  for (const auto& [from, to] : columns_[static_cast<std::size_t>(x - area_.left)])
    if (from < bottom && to > top) return true;
  return false;
}

std::optional<PixelRect> Occupancy::nearestFree(int width, int height, int gap,
                                                PixelPoint point) const {
  if (width > area_.width || height > area_.height) return std::nullopt;
  std::optional<PixelRect> best;
  std::tuple<double, double> bestKey{0, 0};  // the distance squared, the offset across
  // The rows nearest the point first, so that the search stops at the first row farther off
  // than the best place found.
  std::vector<std::pair<double, int>> tops;  // the distance down or up, the top row
  for (int top = area_.top; top + height <= area_.bottom(); ++top)
    tops.emplace_back(outside(point.y, top, top + height), top);
  std::sort(tops.begin(), tops.end());
  std::vector<int> blocked(columns_.size() + 1);
  for (const auto& [dy, top] : tops) {
    if (best && dy * dy > std::get<0>(bestKey)) break;
    // blocked[i]: how many of the area's first i columns take a row within gap of the box.
    for (std::size_t i = 0; i < columns_.size(); ++i)
      blocked[i + 1] =
          blocked[i] + takesRows(area_.left + static_cast<int>(i), top - gap, top + height + gap);
    for (int left = area_.left; left + width <= area_.right(); ++left) {
      const int from = std::max(left - gap, area_.left) - area_.left;
      const int to = std::min(left + width + gap, area_.right()) - area_.left;
      if (blocked[static_cast<std::size_t>(to)] != blocked[static_cast<std::size_t>(from)])
        continue;
      const double dx = outside(point.x, left, left + width);
      const std::tuple<double, double> key{dx * dx + dy * dy,
                                           std::abs(left + width / 2.0 - point.x)};
      if (!best || key < bestKey) {
        best = PixelRect{left, top, width, height};
        bestKey = key;
      }
    }
  }
  return best;
}

std::optional<std::pair<double, double>> rangeWithRoom(double dataLow, double dataHigh,
                                                       double plotHeight, double roomAbove,
                                                       double roomBelow, double minDataHeight) {
  const double dataHeight = plotHeight - roomAbove - roomBelow;
  if (!(dataHeight >= minDataHeight) || dataHeight <= 0) return std::nullopt;
  const double perPixel = (dataHigh - dataLow) / dataHeight;
  return std::pair{dataLow - roomBelow * perPixel, dataHigh + roomAbove * perPixel};
}

}  // namespace chart
