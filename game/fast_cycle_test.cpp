/*
 * Checks the cycle helpers against the generator itself: that jump(n) agrees with n draws one by
 * one, that jumps compose with step counts wrapping at 2^32, and that cyclePosition and jump from
 * seed 0 undo each other.
 */
#include "game/fast_cycle.h"

#include <random>

#include <gtest/gtest.h>

namespace {

using game::cyclePosition;
using game::DigitSource;
using game::jump;

// The reference for jump: the test takes each draw as one generator step.
std::uint32_t stepped(std::uint32_t seed, std::uint32_t steps) {
  DigitSource source{.seed = seed};
  for (std::uint32_t i = 0; i < steps; ++i) source.draw(10);
  return source.seed;
}

TEST(FastCycle, JumpMatchesDrawingOneByOne) {
  std::mt19937 random(1);
  for (std::uint32_t steps = 0; steps < 300; ++steps) {
    const std::uint32_t seed = random();
    EXPECT_EQ(jump(steps)(seed), stepped(seed, steps)) << steps << " steps";
  }
  for (int i = 0; i < 5; ++i) {
    // Longer jumps, below 2^22 steps, combine many of the StepPowers.
    const std::uint32_t steps = random() % 3'000'000, seed = random();
    EXPECT_EQ(jump(steps)(seed), stepped(seed, steps)) << steps << " steps";
  }
}

TEST(FastCycle, JumpsComposeModuloTheCycle) {
  std::mt19937 random(2);
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t a = random(), b = random(), seed = random();
    EXPECT_EQ(jump(a).then(jump(b))(seed), jump(a + b)(seed));  // a + b wraps at 2^32
  }
  // The whole cycle brings every seed back: one step and 2^32 - 1 more.
  EXPECT_EQ(jump(UINT32_MAX)(stepped(12345u, 1)), 12345u);
  EXPECT_EQ(jump(0)(777u), 777u);
}

TEST(FastCycle, PositionIsTheNumberOfStepsFromSeedZero) {
  EXPECT_EQ(cyclePosition(0), 0u);
  EXPECT_EQ(cyclePosition(1), 1u);  // the first draw from seed 0 gives seed 1
  // Block boundaries near 2^20, the middle of the cycle and its last positions.
  for (std::uint32_t position :
       {2u, 1u << 20, (1u << 20) - 1, 1u << 31, UINT32_MAX - 1, UINT32_MAX})
    EXPECT_EQ(cyclePosition(jump(position)(0)), position);
  std::mt19937 random(3);
  for (int i = 0; i < 10000; ++i) {
    const std::uint32_t position = random(), seed = random();
    // Both directions: position to seed to position, and seed to position to seed.
    EXPECT_EQ(cyclePosition(jump(position)(0)), position);
    EXPECT_EQ(jump(cyclePosition(seed))(0), seed);
  }
}

}  // namespace
