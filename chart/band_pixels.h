// The coins' band as whole pixel columns: each pixel column the band crosses is filled from
// the highest to the lowest coins of every chart column that touches it, so that a spike of
// one move stands as high as it went at any width, and the drawing costs one rectangle a
// pixel column whatever the log's length. No Qt.
#pragma once

#include <span>
#include <vector>

#include "chart/chart_model.h"

namespace chart {

// A position on the picture as a linear function of a value: at0 + value * perUnit.
struct LinearMap {
  double at0 = 0;
  double perUnit = 1;

  double operator()(double value) const { return at0 + value * perUnit; }
};

// Pixel column x is filled on the rows top..bottom - 1; bottom > top.
struct PixelSpan {
  int x = 0;
  int top = 0;
  int bottom = 0;

  friend bool operator==(const PixelSpan&, const PixelSpan&) = default;
};

// The spans of columns, whose moves firstMove - 1..lastMove lie across x and whose coins lie
// along y (rows grow downwards, so y.perUnit is negative on a chart). Positions are clamped
// to within a million pixels of 0, and one that is no number is taken as 0, so that no value
// gives an integer out of range. The spans
// come in increasing x, one for each pixel column some column touches, at least one row tall.
std::vector<PixelSpan> bandPixels(std::span<const Column> columns, LinearMap x, LinearMap y);

}  // namespace chart
