/*
 * Tests the run summaries against the generator itself. The hit range must agree with what
 * draw(10) returns for each seed and digit, and the ten ranges must tile all 2^32 seeds. Each
 * summarizeRuns lane must match its run played move by move, and its seeds must chain. Finally,
 * then must join two played runs into the summary of the whole run, including its rule for a tied
 * high.
 */
#include "game/fast_runs.h"

#include <random>

#include <gtest/gtest.h>

#include "game/fast_cycle.h"
#include "game/testing/fast_testing.h"

namespace {

using game::DigitSource;
using game::hitRangeFor;
using game::RunSummary;

// The digit that the draw producing `seed` gives, from the generator itself.
std::uint32_t digitDrawnAt(std::uint32_t seed) {
  DigitSource source{.seed = game::jump(UINT32_MAX)(seed)};  // one step before seed
  // The draw steps onto seed, so it returns the digit that seed gives.
  return source.draw(10);
}

TEST(FastRuns, HitRangeHoldsExactlyTheSeedsThatDrawTheDigit) {
  std::mt19937 random(4);
  // Digits 10 to 255 must get a range that no seed falls into.
  for (int digit = 0; digit < 256; ++digit) {
    const game::HitRange hit = hitRangeFor(static_cast<std::uint8_t>(digit));
    // Both ends of the range and one past each side. For digit 9, first + width wraps to 0; for an
    // empty range, first - 1 and first + width - 1 both wrap to UINT32_MAX.
    std::vector<std::uint32_t> seeds = {
        0u, UINT32_MAX, hit.first - 1, hit.first, hit.first + hit.width - 1, hit.first + hit.width};
    for (int i = 0; i < 200; ++i) seeds.push_back(random());
    for (std::uint32_t seed : seeds)
      EXPECT_EQ(hit.contains(seed), digitDrawnAt(seed) == static_cast<std::uint32_t>(digit))
          << "digit " << digit << " seed " << seed;
  }
}

TEST(FastRuns, HitRangesOfTheTenDigitsTileTheSeeds) {
  // Counted in 64 bits because the widths sum to 2^32, which a uint32_t would wrap to 0.
  std::uint64_t next = 0;
  for (std::uint8_t digit = 0; digit < 10; ++digit) {
    EXPECT_EQ(hitRangeFor(digit).first, next);
    next += hitRangeFor(digit).width;
  }
  EXPECT_EQ(next, std::uint64_t{1} << 32);
  EXPECT_EQ(hitRangeFor(10).width, 0u);
  EXPECT_EQ(hitRangeFor(255).width, 0u);
}

TEST(FastRuns, LanesMatchDirectPlay) {
  std::mt19937 random(5);
  for (std::int32_t length : {1, 2, 7, 1000, 32768}) {
    const std::uint32_t seed = random();
    const auto digit = static_cast<std::uint8_t>(random() % 11);  // 10: never drawn
    const game::LaneRuns lanes = game::summarizeRuns(seed, length, hitRangeFor(digit));
    EXPECT_EQ(lanes.seeds[0], seed);
    for (std::size_t lane = 0; lane < game::RunLanes; ++lane) {
      EXPECT_EQ(lanes.runs[lane], game::testkit::playedSummary(lanes.seeds[lane], length, digit))
          << "length " << length << " lane " << lane;
      // Each lane must start exactly length draws after the one before it.
      EXPECT_EQ(lanes.seeds[lane + 1],
                game::jump(static_cast<std::uint32_t>(length))(lanes.seeds[lane]));
    }
  }
}

TEST(FastRuns, JoinedRunsMatchTheWholeRun) {
  std::mt19937 random(6);
  for (int i = 0; i < 200; ++i) {
    const std::uint32_t seed = random();
    const auto digit = static_cast<std::uint8_t>(random() % 10);
    const auto firstLength = static_cast<std::int32_t>(1 + random() % 300);
    const auto secondLength = static_cast<std::int32_t>(1 + random() % 300);
    const RunSummary first = game::testkit::playedSummary(seed, firstLength, digit);
    const RunSummary second = game::testkit::playedSummary(
        game::jump(static_cast<std::uint32_t>(firstLength))(seed), secondLength, digit);
    EXPECT_EQ(then(first, firstLength, second),
              game::testkit::playedSummary(seed, firstLength + secondLength, digit));
  }
}

TEST(FastRuns, JoinedHighIsTheFirstOneReached) {
  // Traced: -2 + 8 = 6 only ties first.high, so highAt stays 4. -2 + 9 = 7 exceeds it, giving
  // highAt 10 + 5 = 15. The low is min(-3, -2 + -4) = -6.
  const RunSummary first{.net = -2, .low = -3, .high = 6, .highAt = 4};
  // The second run comes back to the same high: it stays where first reached it.
  EXPECT_EQ(then(first, 10, {.net = 1, .low = -1, .high = 8, .highAt = 5}),
            (RunSummary{.net = -1, .low = -3, .high = 6, .highAt = 4}));
  // One coin above it moves it into the second run.
  EXPECT_EQ(then(first, 10, {.net = 1, .low = -1, .high = 9, .highAt = 5}),
            (RunSummary{.net = -1, .low = -3, .high = 7, .highAt = 15}));
  // The second run's low counts from where first ended.
  EXPECT_EQ(then(first, 10, {.net = 0, .low = -4, .high = 0, .highAt = 0}).low, -6);
}

}  // namespace
