// The lowest and highest of a run of coins, the inner loop of the chart's columns: every
// record of the log passes through it once. No Qt.
#pragma once

#include <cstdint>
#include <span>

namespace chart {

struct Extremes {
  std::int32_t low = 0;
  std::int32_t high = 0;

  friend bool operator==(const Extremes&, const Extremes&) = default;
};

// REQUIRES: !coins.empty().
Extremes extremesOf(std::span<const std::int32_t> coins);

}  // namespace chart
