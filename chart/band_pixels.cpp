#include "chart/band_pixels.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double Reach = 1e6;

// A position within Reach of 0; one that is no number (a map of an axis with no length) at 0.
double bounded(double at) {
  return std::isnan(at) ? 0 : std::clamp(at, -Reach, Reach);
}

// The pixel that holds position at (rounded down).
int pixelAt(double at) {
  return static_cast<int>(std::floor(bounded(at)));
}

// The first pixel past position at (rounded up).
int pixelPast(double at) {
  return static_cast<int>(std::ceil(bounded(at)));
}

}  // namespace

std::vector<PixelSpan> bandPixels(std::span<const Column> columns, LinearMap x, LinearMap y) {
  if (columns.empty()) return {};
  // Moves grow to the right on a chart; a map that runs the other way is taken as it is.
  const double firstAt = x(static_cast<double>(columns.front().firstMove - 1));
  const double lastAt = x(static_cast<double>(columns.back().lastMove));
  const int left = pixelAt(std::min(firstAt, lastAt));
  const int right = std::max(pixelPast(std::max(firstAt, lastAt)), left + 1);
  std::vector<PixelSpan> spans(static_cast<std::size_t>(right - left));
  std::vector<bool> touched(spans.size(), false);
  for (const Column& column : columns) {
    const double startAt = x(static_cast<double>(column.firstMove - 1));
    const double endAt = x(static_cast<double>(column.lastMove));
    const int from = pixelAt(std::min(startAt, endAt));
    const int to = std::max(pixelPast(std::max(startAt, endAt)), from + 1);
    const double highAt = y(column.high), lowAt = y(column.low);
    const int top = pixelAt(std::min(highAt, lowAt));
    const int bottom = std::max(pixelPast(std::max(highAt, lowAt)), top + 1);
    for (int pixel = std::max(from, left); pixel < std::min(to, right); ++pixel) {
      const auto at = static_cast<std::size_t>(pixel - left);
      PixelSpan& span = spans[at];
      if (!touched[at]) {
        span = {pixel, top, bottom};
        touched[at] = true;
      } else {
        span.top = std::min(span.top, top);
        span.bottom = std::max(span.bottom, bottom);
      }
    }
  }
  std::vector<PixelSpan> filled;
  filled.reserve(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i)
    if (touched[i]) filled.push_back(spans[i]);
  return filled;
}

}  // namespace chart
