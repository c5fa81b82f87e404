#include "chart/coin_extremes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace chart {

// The baseline x86-64 the project builds for has no signed 32-bit minimum or maximum, and at
// -O2 the compiler leaves a plain loop scalar, so the loop is written over blocks of eight
// coins, two at a time; a copy of it for AVX2 is chosen when the program starts on a
// processor that has it.
__attribute__((target_clones("avx2", "default"))) Extremes extremesOf(
    std::span<const std::int32_t> coins) {
  using Block = std::int32_t __attribute__((vector_size(32)));
  constexpr std::size_t Width = sizeof(Block) / sizeof(std::int32_t);
  Extremes extremes{coins[0], coins[0]};
  std::size_t i = 0;
  if (coins.size() >= 2 * Width) {
    // Unaligned loads through memcpy: the records are never viewed through another type.
    Block low0, low1;
    std::memcpy(&low0, coins.data(), sizeof low0);
    std::memcpy(&low1, coins.data() + Width, sizeof low1);
    Block high0 = low0, high1 = low1;
    for (; i + 2 * Width <= coins.size(); i += 2 * Width) {
      Block a, b;
      std::memcpy(&a, coins.data() + i, sizeof a);
      std::memcpy(&b, coins.data() + i + Width, sizeof b);
      low0 = a < low0 ? a : low0;
      high0 = a > high0 ? a : high0;
      low1 = b < low1 ? b : low1;
      high1 = b > high1 ? b : high1;
    }
    low0 = low1 < low0 ? low1 : low0;
    high0 = high1 > high0 ? high1 : high0;
    for (std::size_t k = 0; k < Width; ++k) {
      extremes.low = std::min(extremes.low, low0[k]);
      extremes.high = std::max(extremes.high, high0[k]);
    }
  }
  for (; i < coins.size(); ++i) {
    extremes.low = std::min(extremes.low, coins[i]);
    extremes.high = std::max(extremes.high, coins[i]);
  }
  return extremes;
}

std::size_t firstIndexOfHigh(std::span<const std::int32_t> coins, std::int32_t high) {
  constexpr std::size_t Stretch = 256;
  std::size_t at = 0;
  while (coins.size() - at > Stretch && extremesOf(coins.subspan(at, Stretch)).high != high)
    at += Stretch;
  return static_cast<std::size_t>(std::find(coins.begin() + at, coins.end(), high) - coins.begin());
}

}  // namespace chart
