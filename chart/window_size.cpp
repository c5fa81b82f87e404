/*
 * Cuts each side of the wanted size to nine tenths of the screen's, independently.
 */
#include "chart/window_size.h"

#include <algorithm>
#include <cstdint>

namespace chart {

namespace {

int side(int available, int wanted) {
  if (available <= 0) return wanted;
  // Multiplied in 64 bits so available * 9 cannot overflow int; 768 gives 691.
  const auto room = static_cast<int>(std::int64_t{available} * 9 / 10);
  return std::min(wanted, room);
}

}  // namespace

Extent openingSize(Extent available, Extent wanted) {
  return {side(available.width, wanted.width), side(available.height, wanted.height)};
}

}  // namespace chart
