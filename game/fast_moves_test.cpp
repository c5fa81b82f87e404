/*
 * Checks playMoves against direct play with DigitSource, one draw at a time. Each case is played
 * twice from the same start, once logged and once not, so both template paths are compared with
 * the same expected state. Cases vary the coins, how far the peak lies above them, the digit
 * (including 10, which is never drawn) and the move count. The logged coins are compared only for
 * the moves actually played.
 */
#include "game/fast_moves.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "game/digit_source.h"
#include "platform/testing/same_contents.h"

namespace {

using game::GameState;

// The state after the moves, together with the coins logged after each one.
struct Played {
  GameState state;
  std::vector<std::int32_t> coinsAfter;
};

// Up to n moves drawn one by one with DigitSource, as the plain loop plays them.
Played playDirectly(GameState state, std::uint8_t digit, std::int32_t n) {
  game::DigitSource source{.seed = state.seed};
  Played played;
  // The loop stops at 0 coins, as playMoves stops early, so both play the same number of moves.
  for (std::int32_t i = 0; i < n && state.coins > 0; ++i) {
    state.coins += source.draw(10) == digit ? game::HitGain : -game::MissLoss;
    ++state.moves;
    if (state.coins > state.peak) {
      state.peak = state.coins;
      state.peakMove = state.moves;
    }
    // The same narrowing as playMoves: with 3'000'000'000 coins the count does not fit in 32 bits,
    // and both sides must wrap it alike.
    played.coinsAfter.push_back(static_cast<std::int32_t>(state.coins));
  }
  // The seed after the last draw, which is what GameState.seed holds.
  state.seed = source.seed;
  played.state = state;
  return played;
}

// The moves against direct play: from few coins and many, with the peak at the coins, near
// them and far above them, logged and not.
TEST(FastMoves, MovesMatchDirectPlay) {
  std::mt19937 random(11);
  for (int i = 0; i < 3000; ++i) {
    const std::int64_t coins =
        std::vector<std::int64_t>{1, 2, 9, 15, 16, 17, 40, 143, 1000, 3'000'000'000}[random() % 10];
    const std::int64_t aboveCoins =
        std::vector<std::int64_t>{0, 3, 143, 144, 145, 5000}[random() % 6];
    // peakMove 7 survives unless a move rises strictly above the starting peak.
    const GameState start{.seed = static_cast<std::uint32_t>(random()),
                          .coins = coins,
                          .peak = coins + aboveCoins,
                          .moves = static_cast<std::int32_t>(random() % 1'000'000),
                          .peakMove = 7};
    const auto digit = static_cast<std::uint8_t>(random() % 11);
    const auto n = static_cast<std::int32_t>(
        std::vector<int>{0, 1, 15, 16, 17, 100, 4096, 5000}[random() % 8]);
    const Played expected = playDirectly(start, digit, n);
    GameState state = start, logged = start;
    std::vector<std::int32_t> coinsAfter(static_cast<std::size_t>(n));
    const std::int32_t played =
        game::playMoves(logged, game::hitRangeFor(digit), n, coinsAfter.data());
    game::playMoves(state, game::hitRangeFor(digit), n, nullptr);
    // Entries past played are left untouched when the coins run out, so they are cut off before
    // comparing.
    coinsAfter.resize(static_cast<std::size_t>(played));
    EXPECT_EQ(state, expected.state) << "case " << i;
    EXPECT_EQ(logged, expected.state) << "case " << i;
    EXPECT_TRUE(platform::testing::sameValues(coinsAfter, expected.coinsAfter)) << "case " << i;
    // One failing case stops the loop, which would otherwise repeat up to 3000 reports.
    if (HasFailure()) break;
  }
}

}  // namespace
