#include "chart/coin_extremes.h"

#include <algorithm>
#include <array>

namespace chart {

Extremes extremesOf(std::span<const std::int32_t> coins) {
  // The coins are taken Lanes at a time into as many running extremes side by side. A loop
  // of a length known while compiling that picks between values is one the compiler turns
  // into vector instructions at -O2; a loop over the whole span, or std::min of references,
  // is not. Sixteen lanes scan almost twice as fast as eight; more gain little.
  constexpr std::size_t Lanes = 16;
  std::array<std::int32_t, Lanes> low, high;
  low.fill(coins[0]);
  high.fill(coins[0]);
  std::size_t next = 0;
  for (; coins.size() - next >= Lanes; next += Lanes) {
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
      const std::int32_t coin = coins[next + lane];
      low[lane] = coin < low[lane] ? coin : low[lane];
      high[lane] = coin > high[lane] ? coin : high[lane];
    }
  }
  for (; next < coins.size(); ++next) {
    low[0] = std::min(low[0], coins[next]);
    high[0] = std::max(high[0], coins[next]);
  }
  return {*std::min_element(low.begin(), low.end()), *std::max_element(high.begin(), high.end())};
}

}  // namespace chart
