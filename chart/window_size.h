// The size the chart's window opens at. No Qt.
#pragma once

namespace chart {

struct Extent {
  int width = 0;
  int height = 0;

  friend bool operator==(const Extent&, const Extent&) = default;
};

// The size the chart's window asks for where the screen has room.
inline constexpr Extent WantedWindowSize{1200, 700};

// wanted where the screen's available area (the screen less its panels) has room for it,
// otherwise each side cut to nine tenths of that area's, so that the window's frame and the
// button at its foot stay on the screen. Both in device-independent pixels. A screen of no
// size (none known) leaves wanted as it is.
Extent openingSize(Extent available, Extent wanted);

}  // namespace chart
