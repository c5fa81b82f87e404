#include "chart/coin_extremes.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using chart::Extremes;

constexpr std::int32_t LowestCoins = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t HighestCoins = std::numeric_limits<std::int32_t>::max();

// Lengths from 2 on either side of the blocks of 4, 8 and 16 coins that a vectorising compiler
// may take, and the extremes at every position of them: none may fall into a block or a tail
// that the loop overlooks.
TEST(ExtremesOfTest, FindsALoneExtremeAtEveryPositionOfEveryLength) {
  struct ValueCase {
    const char* name;
    std::int32_t usual;
    std::int32_t low;
    std::int32_t high;
  };
  const std::vector<ValueCase> values = {
      {"coins of a game", 100, 99, 109},
      {"the extremes of 32 bits", 0, LowestCoins, HighestCoins},
      {"all negative", -7, -8, -6},
  };
  for (const ValueCase& v : values) {
    for (const std::size_t length : {2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 48, 100}) {
      for (std::size_t at = 0; at < length; ++at) {
        SCOPED_TRACE(testing::Message() << v.name << ", " << length << " coins, at " << at);
        std::vector<std::int32_t> coins(length, v.usual);
        coins[at] = v.low;
        EXPECT_EQ(chart::extremesOf(coins), (Extremes{v.low, v.usual})) << "a low";
        coins[at] = v.high;
        EXPECT_EQ(chart::extremesOf(coins), (Extremes{v.usual, v.high})) << "a high";
        coins[length - 1 - at] = v.low;
        if (at != length - 1 - at) {
          EXPECT_EQ(chart::extremesOf(coins), (Extremes{v.low, v.high})) << "both";
        }
      }
    }
  }
  const std::vector<std::int32_t> one{LowestCoins};
  EXPECT_EQ(chart::extremesOf(one), (Extremes{LowestCoins, LowestCoins})) << "a single coin";
}

}  // namespace
