// The fast engine against the plain loop and direct play at length: many more random games,
// whole games up to the move limit, and many more blocks of the table. Under the sanitizers,
// which slow the plain loop down several times, fewer of each.
#include <random>

#include <gtest/gtest.h>

#include "game/fast_blocks.h"
#include "game/testing/fast_testing.h"

namespace {

using game::testkit::expectSameGame;
using game::testkit::GameCase;

#ifdef GAME110_SANITIZED_BUILD
constexpr int Scale = 1;
#else
constexpr int Scale = 4;
#endif

GameCase randomCase(std::mt19937& random, std::int32_t maxMoves) {
  return {.seed = static_cast<std::uint32_t>(random()),
          .stake = game::StakeTable[random() % game::StakeTable.size()],
          .digit = static_cast<std::uint8_t>(random() % 10),
          .logging = random() % 8 == 0,
          .maxMoves = maxMoves};
}

// Limits of up to 32 blocks, so that many games walk whole blocks of the table.
TEST(FastGameSlow, RandomGamesOfManyBlocksMatchThePlainLoop) {
  std::mt19937 random(8);
  for (int i = 0; i < 25000 * Scale; ++i) {
    const double exponent = std::uniform_real_distribution<double>(10.0, 25.0)(random);
    expectSameGame(randomCase(random, static_cast<std::int32_t>(std::exp2(exponent))));
    if (HasFailure()) break;
  }
}

// Whole games with the full move limit, as the window plays them.
TEST(FastGameSlow, WholeRandomGamesMatchThePlainLoop) {
  std::mt19937 random(9);
  for (int i = 0; i < 2500 * Scale; ++i) {
    expectSameGame(randomCase(random, game::MaxMoves));
    if (HasFailure()) break;
  }
}

TEST(FastGameSlow, TableMatchesDirectPlayOfManyBlocks) {
  std::mt19937 random(10);
  for (int i = 0; i < 16 * Scale; ++i) {
    const auto block = static_cast<std::int32_t>(random() % game::BlockCount);
    const std::uint32_t before = static_cast<std::uint32_t>(block) * game::BlockMoves - 1u;
    for (std::uint8_t digit = 0; digit < game::DrawnDigits; ++digit)
      EXPECT_EQ(game::BlockTable[digit][block],
                game::testkit::playedSummary(game::jump(before)(0), game::BlockMoves, digit))
          << "block " << block << " digit " << int(digit);
  }
}

}  // namespace
