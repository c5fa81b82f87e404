/*
 * Pins the generator's draws and seed arithmetic to exact values, and checks how clockSeed chooses
 * between counter and tick count.
 */
#include "game/digit_source.h"

#include <array>

#include <gtest/gtest.h>

namespace {

using game::DigitSource;

TEST(DigitSource, FirstTwelveDrawsFromSeedZero) {
  DigitSource source{.seed = 0};
  const std::array<std::uint32_t, 12> expected{0, 0, 8, 2, 2, 6, 3, 1, 3, 4, 0, 4};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(source.draw(10), expected[i]) << "draw " << i + 1;
    if (i == 0) {
      // From seed 0 the first step gives 0 * multiplier + 1 = 1, and draw(10) is 0.
      EXPECT_EQ(source.seed, 1u);
    }
  }
}

TEST(DigitSource, StepWrapsModulo2To32AndResultIsUpperProductBits) {
  DigitSource source{.seed = 0xFFFFFFFFu};
  // 0xFFFFFFFF * 134775813 + 1 = -134775812 modulo 2^32.
  EXPECT_EQ(source.draw(10), 9u);
  // 4160191484 is 2^32 - 134775812; draw(1) is always 0, as seed * 1 >> 32 is 0.
  EXPECT_EQ(source.seed, 4160191484u);
  EXPECT_EQ(source.draw(1), 0u);
}

TEST(ClockSeed, UsesCounterLow32BitsElseTickCount) {
  EXPECT_EQ(game::clockSeed(0x1234'5678'9ABC'DEF0ull, 42), 0x9ABCDEF0u);
  EXPECT_EQ(game::clockSeed(std::nullopt, 42), 42u);
}

TEST(ClockSeed, SeedFromClockChangesBetweenCalls) {
  DigitSource first, second;
  first.seedFromClock();
  // Repeats until the clock has moved on, so the loop ends only once the seeds differ.
  do {
    second.seedFromClock();
  } while (second.seed == first.seed);
  EXPECT_NE(first.seed, second.seed);
}

}  // namespace
