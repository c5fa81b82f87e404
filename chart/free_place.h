// Where a note may stand on a chart without covering what is drawn: the rows that the
// drawing takes in each pixel column of the plot, the free place for a box nearest to the
// point it speaks of, and the range of the coins' axis that leaves room above and below the
// coins for the notes. No Qt.
#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace chart {

// A rectangle of whole pixels: columns left..left + width - 1, rows top..top + height - 1.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }   // the first column past it
  int bottom() const { return top + height; }  // the first row past it

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A point on the picture, in pixels.
struct PixelPoint {
  double x = 0;
  double y = 0;
};

// The rows taken in each pixel column of an area; nothing outside the area is kept.
class Occupancy {
 public:
  // REQUIRES: area.width >= 0, area.height >= 0.
  explicit Occupancy(PixelRect area);

  // Rows top..bottom - 1 of column x are taken.
  void take(int x, int top, int bottom);
  void take(const PixelRect& rect);
  // The pixels of a line through points (in increasing x) drawn halfWidth pixels wide each
  // side: in each column the rows between its lowest and highest point there, widened by
  // halfWidth, and the columns halfWidth to either side of each point.
  void takeLine(std::span<const PixelPoint> points, double halfWidth);

  // The place of a box of width x height inside the area with nothing taken within gap pixels
  // of it, the nearest to point by the distance from the point to the box; of places as near,
  // the one centred nearest to the point across, then the upper. Nothing where none is free.
  std::optional<PixelRect> nearestFree(int width, int height, int gap, PixelPoint point) const;

 private:
  // Whether column x takes any of the rows top..bottom - 1.
  bool takesRows(int x, int top, int bottom) const;

  PixelRect area_;
  std::vector<std::vector<std::pair<int, int>>> columns_;  // taken [top, bottom) rows
};

// The range low..high of a vertical axis of plotHeight pixels on which the values dataLow..
// dataHigh keep roomAbove pixels free above them and roomBelow below. Nothing when fewer than
// minDataHeight pixels would be left for the values. REQUIRES: dataLow < dataHigh.
std::optional<std::pair<double, double>> rangeWithRoom(double dataLow, double dataHigh,
                                                       double plotHeight, double roomAbove,
                                                       double roomBelow, double minDataHeight);

}  // namespace chart
