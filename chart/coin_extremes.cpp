#include "chart/coin_extremes.h"

#include <algorithm>

namespace chart {

Extremes extremesOf(std::span<const std::int32_t> coins) {
  Extremes extremes{coins[0], coins[0]};
  for (const std::int32_t coin : coins) {
    extremes.low = std::min(extremes.low, coin);
    extremes.high = std::max(extremes.high, coin);
  }
  return extremes;
}

}  // namespace chart
