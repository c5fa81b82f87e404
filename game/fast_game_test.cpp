#include "game/fast_game.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/fast_blocks.h"
#include "game/testing/fast_testing.h"
#include "game/testing/known_games.h"
#include "platform/testing/same_contents.h"

namespace {

using game::BlockMoves;
using game::DigitSource;
using game::GameOutcome;
using game::jump;
using game::playGameFast;
using game::playGamePlain;
using game::testkit::describe;
using game::testkit::expectSameGame;
using game::testkit::GameCase;
using platform::testing::sameValues;

// Facts from an independent model of the rules.
class FastGameKnownGames : public testing::TestWithParam<game::KnownGame> {};

TEST_P(FastGameKnownGames, MatchesIndependentModel) {
  const game::KnownGame& known = GetParam();
  DigitSource source{.seed = known.seed};
  EXPECT_EQ(playGameFast(source, known.stake, known.digit, false, nullptr), known.outcome);
  EXPECT_EQ(source.seed, known.seedAfter);
}

INSTANTIATE_TEST_SUITE_P(Facts, FastGameKnownGames, testing::ValuesIn(game::KnownGames));

// A move limit from 1 to about four blocks, spread evenly over its orders of magnitude, so
// that games end in the first moves, in the walk to the first block, among whole blocks and
// in the moves after the last.
std::int32_t randomLimit(std::mt19937& random) {
  const double exponent = std::uniform_real_distribution<double>(0.0, 22.0)(random);
  return std::max(1, static_cast<std::int32_t>(std::exp2(exponent)));
}

TEST(FastGame, RandomGamesMatchThePlainLoop) {
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    GameCase c{.seed = static_cast<std::uint32_t>(random()),
               .stake = game::StakeTable[static_cast<std::size_t>(i) % game::StakeTable.size()],
               .digit = static_cast<std::uint8_t>(i % 8 == 7 ? random() % 256 : random() % 10),
               .logging = i % 4 == 0,
               .maxMoves = randomLimit(random)};
    expectSameGame(c);
    if (HasFailure()) break;
  }
}

TEST(FastGame, EveryDigitAndStakeMatchesThePlainLoop) {
  for (int digit = 0; digit < 256; ++digit)
    for (std::int32_t stake : game::StakeTable)
      for (bool logging : {false, true})
        expectSameGame({.seed = static_cast<std::uint32_t>(digit * 7919 + stake),
                        .stake = stake,
                        .digit = static_cast<std::uint8_t>(digit),
                        .logging = logging,
                        .maxMoves = 50'000});
}

// Games that pass from the cycle's last position, 2^32 - 1, to position 0: from the walk to
// the first block, inside a block, at a block boundary and among whole blocks. The large
// stake keeps them going.
TEST(FastGame, GamesAcrossTheCyclesWrapMatchThePlainLoop) {
  for (std::uint32_t before : {1u, 2u, 4097u, 5000u, 3u * BlockMoves / 2, 2u * BlockMoves + 17})
    for (std::uint8_t digit : {0, 4, 9})
      for (std::int32_t stake : {100, 1'000'000})
        expectSameGame({.seed = jump(0u - before)(0),
                        .stake = stake,
                        .digit = digit,
                        .maxMoves = static_cast<std::int32_t>(before) + 2 * BlockMoves});
}

// Seeds of stake-100 games, found with the fast engine and then checked against the plain
// loop, that are ruined after more than three blocks: past the walk to the first block
// boundary, inside a block that the table summarises.
std::vector<GameCase> gamesRuinedInsideBlocks(int wanted) {
  std::vector<GameCase> found;
  for (std::uint32_t seed = 1; found.size() < static_cast<std::size_t>(wanted); ++seed) {
    const GameCase c{.seed = seed * 2654435761u,
                     .stake = 100,
                     .digit = static_cast<std::uint8_t>(seed % 10),
                     .maxMoves = 8 * BlockMoves};
    DigitSource source{.seed = c.seed};
    const GameOutcome outcome = playGameFast(source, c.stake, c.digit, false, nullptr, c.maxMoves);
    if (outcome.ruined && outcome.moves > 3 * BlockMoves && outcome.moves < 6 * BlockMoves)
      found.push_back(c);
  }
  return found;
}

// Games laid out by the table: each starts with the first draw of a block, which the engine
// plays move by move and by runs up to the next boundary, and goes on through whole blocks
// that the table summarises. Levels count the coins from the stake, which leaves them free.
struct BlockGame {
  GameCase game;
  std::int32_t block;  // the summarised block where the rule is met, counted from the first
};

GameCase gameFromBlock(std::int32_t first, std::int32_t blocks, std::uint8_t digit,
                       std::int32_t stake) {
  return {.seed = jump(static_cast<std::uint32_t>(first) * BlockMoves - 1u)(0),
          .stake = stake,
          .digit = digit,
          .maxMoves = blocks * BlockMoves};
}

// Games whose coins run out at exactly the lowest point of a summarised block: the stake is
// what that low takes, and every earlier low stays above it. A block whose low only reaches
// zero must not be taken whole.
std::vector<BlockGame> gamesRuinedAtABlocksLow(std::size_t wanted) {
  std::vector<BlockGame> found;
  for (std::int32_t first = 100; found.size() < wanted; first += 97) {
    const auto digit = static_cast<std::uint8_t>(first % game::DrawnDigits);
    const game::RunSummary& walked = game::BlockTable[digit][first];
    std::int64_t level = walked.net;
    std::int64_t lowest = walked.low;
    for (std::int32_t b = 1; b < 6; ++b) {
      const game::RunSummary& block = game::BlockTable[digit][first + b];
      if (b >= 2 && level + block.low < lowest) {
        const auto stake = static_cast<std::int32_t>(-(level + block.low));
        found.push_back({gameFromBlock(first, b + 1, digit, stake), b});
        break;
      }
      lowest = std::min(lowest, level + block.low);
      level += block.net;
    }
  }
  return found;
}

TEST(FastGame, RuinInsideASummarisedBlockMatchesThePlainLoop) {
  for (const GameCase& c : gamesRuinedInsideBlocks(3)) {
    const GameOutcome outcome = expectSameGame(c);
    EXPECT_TRUE(outcome.ruined);
  }
  for (const auto& [c, block] : gamesRuinedAtABlocksLow(3)) {
    const GameOutcome outcome = expectSameGame(c);
    EXPECT_TRUE(outcome.ruined) << describe(c);
    EXPECT_GT(outcome.moves, block * BlockMoves) << describe(c) << ": ruined in its block";
    // One coin more and the game outlasts the block: the coins ran out at its very lowest.
    DigitSource richer{.seed = c.seed};
    EXPECT_FALSE(playGamePlain(richer, c.stake + 1, c.digit, false, nullptr, c.maxMoves).ruined)
        << describe(c);
  }
}

// The limit placed on the move where a known game is ruined, and one move before it.
TEST(FastGame, RuinOnTheLastAllowedMoveMatchesThePlainLoop) {
  for (GameCase c : gamesRuinedInsideBlocks(2)) {
    DigitSource source{.seed = c.seed};
    const std::int32_t ruinMove = playGameFast(source, c.stake, c.digit, false, nullptr).moves;
    for (std::int32_t limit : {ruinMove, ruinMove - 1, ruinMove + 1}) {
      c.maxMoves = limit;
      const GameOutcome outcome = expectSameGame(c);
      EXPECT_EQ(outcome.ruined, limit != ruinMove - 1) << "limit " << limit;
    }
  }
}

TEST(FastGame, KnownRuinOnTheLastAllowedMove) {
  const std::int32_t ruinMove = 1152606930;
  DigitSource atLimit{.seed = 5};
  EXPECT_EQ(playGameFast(atLimit, 100, 0, false, nullptr, ruinMove),
            (GameOutcome{100, ruinMove, 0, 191296, 518078904, true}));
  EXPECT_EQ(atLimit.seed, 974871539u);
  DigitSource beforeLimit{.seed = 5};
  EXPECT_EQ(playGameFast(beforeLimit, 100, 0, false, nullptr, ruinMove - 1),
            (GameOutcome{100, ruinMove - 1, 1, 191296, 518078904, false}));
  EXPECT_EQ(beforeLimit.seed, jump(ruinMove - 1)(5));
}

// Games whose peak is first reached inside a summarised block and reached exactly once more
// at the high of a later one, with no block between going above it: that later block must
// leave the peak move where it was.
std::vector<BlockGame> gamesWhosePeakABlockEquals(std::size_t wanted) {
  std::vector<BlockGame> found;
  for (std::int32_t first = 0; found.size() < wanted && first + 8 < game::BlockCount; ++first) {
    for (std::uint8_t digit = 0; digit < game::DrawnDigits && found.size() < wanted; ++digit) {
      const game::RunSummary& walked = game::BlockTable[digit][first];
      std::int64_t level = walked.net;
      std::int64_t lowest = walked.low;
      std::int64_t peak = walked.high;
      std::int32_t peakBlock = 0;
      for (std::int32_t b = 1; b < 8; ++b) {
        const game::RunSummary& block = game::BlockTable[digit][first + b];
        lowest = std::min(lowest, level + block.low);
        if (level + block.high > peak) {
          peak = level + block.high;
          peakBlock = b;
        } else if (level + block.high == peak && peakBlock > 0 && b > peakBlock + 1) {
          const auto stake = static_cast<std::int32_t>(std::max<std::int64_t>(100, 1 - lowest));
          found.push_back({gameFromBlock(first, b + 1, digit, stake), b});
          break;
        }
        level += block.net;
      }
    }
  }
  return found;
}

// Games of stake 100 whose peak is first reached inside a block that the table summarises,
// more than three blocks in and two before the end, and reached again later: the peak move
// must stay at the first time. Found by a search over seeds; the test checks that they still
// are such games.
TEST(FastGame, PeakReachedInsideABlockAndEqualledLaterMatchesThePlainLoop) {
  for (std::uint32_t seed : {188u, 4256u, 9494u}) {
    const GameCase c{.seed = seed * 40503u,
                     .stake = 100,
                     .digit = static_cast<std::uint8_t>(seed % 10),
                     .maxMoves = 8 * BlockMoves};
    const GameOutcome outcome = expectSameGame(c);
    EXPECT_GT(outcome.peakMove, 3 * BlockMoves);
    EXPECT_GT(outcome.moves - outcome.peakMove, 2 * BlockMoves);
    DigitSource replay{.seed = c.seed};
    std::int64_t coins = c.stake;
    int equals = 0;
    for (std::int32_t move = 1; move <= outcome.moves; ++move) {
      coins += replay.draw(10) == c.digit ? game::HitGain : -game::MissLoss;
      if (move > outcome.peakMove && coins == outcome.peak) ++equals;
    }
    EXPECT_GT(equals, 0) << describe(c) << ": the peak is never reached again";
  }
  for (const auto& [c, block] : gamesWhosePeakABlockEquals(3)) {
    const GameOutcome outcome = expectSameGame(c);
    const std::int32_t blockStart = block * BlockMoves;
    EXPECT_GT(outcome.peakMove, BlockMoves) << describe(c) << ": the peak lies in a later block";
    EXPECT_LE(outcome.peakMove, blockStart - BlockMoves) << describe(c);
    // The block that equals the peak, played move by move from where the game stands then.
    DigitSource replay{.seed = c.seed};
    std::int64_t coins = playGamePlain(replay, c.stake, c.digit, false, nullptr, blockStart).coins;
    bool equalled = false;
    for (std::int32_t move = 1; move <= BlockMoves; ++move) {
      coins += replay.draw(10) == c.digit ? game::HitGain : -game::MissLoss;
      EXPECT_LE(coins, outcome.peak) << describe(c);
      equalled = equalled || coins == outcome.peak;
    }
    EXPECT_TRUE(equalled) << describe(c) << ": the block does not reach the peak";
  }
}

TEST(FastGame, SecondGameContinuesTheSequence) {
  // The first game, seed 77 with digit 4, lasts up to the limit; the others start where it
  // left the generator.
  DigitSource plain{.seed = 77}, fast{.seed = 77};
  for (auto [stake, digit] : {std::pair{100, 4}, {10, 3}, {50, 7}}) {
    const std::int32_t limit = 3 * BlockMoves;
    EXPECT_EQ(playGameFast(fast, stake, static_cast<std::uint8_t>(digit), false, nullptr, limit),
              playGamePlain(plain, stake, static_cast<std::uint8_t>(digit), false, nullptr, limit));
    EXPECT_EQ(fast.seed, plain.seed);
  }
}

TEST(FastGame, LogHoldsTheFirstMaxLoggedMovesOfALongGame) {
  // Seed 77 with digit 4 goes on to the move limit; this one is cut a few blocks after the log.
  expectSameGame({.seed = 77,
                  .stake = 100,
                  .digit = 4,
                  .logging = true,
                  .maxMoves = game::MaxLoggedMoves + 3 * BlockMoves + 5});
}

// Takes values until `failAfter` have been taken; then fails on the span that would pass it.
struct FailingSink : game::MoveSink {
  std::size_t failAfter;
  std::vector<std::int32_t> taken;
  std::size_t failedSpan = 0;
  explicit FailingSink(std::size_t n) : failAfter(n) {}
  void accept(std::span<const std::int32_t> coins) override {
    if (taken.size() + coins.size() > failAfter) {
      failedSpan = coins.size();
      throw std::runtime_error("disk full");
    }
    taken.insert(taken.end(), coins.begin(), coins.end());
  }
};

// A failing sink ends the game in the span that holds the failing move: the exception gets
// through, the values before that span were handed over, and the generator stands after the
// span's last move, where the plain loop stands with a sink that fails on that move.
TEST(FastGame, SinkFailureEndsTheGameInTheSpanOfTheFailingMove) {
  for (std::size_t failAfter : {0, 5, 4095, 4096, 10'000, 100'000}) {
    DigitSource fast{.seed = 77};
    FailingSink fastSink(failAfter);
    EXPECT_THROW(playGameFast(fast, 100, 4, true, &fastSink), std::runtime_error);
    const std::size_t lastMove = fastSink.taken.size() + fastSink.failedSpan;
    EXPECT_LE(fastSink.taken.size(), failAfter);
    EXPECT_GT(lastMove, failAfter) << "the failing move lies in the failed span";

    DigitSource plain{.seed = 77};
    FailingSink plainSink(lastMove - 1);
    EXPECT_THROW(playGamePlain(plain, 100, 4, true, &plainSink), std::runtime_error);
    EXPECT_EQ(fast.seed, plain.seed) << "failing after " << failAfter;
    plainSink.taken.resize(fastSink.taken.size());
    EXPECT_TRUE(sameValues(fastSink.taken, plainSink.taken));
  }
}

// A stake so large that the coins pass the 32-bit range: both engines play the game, log the
// counts narrowed alike, leave the generator alike, and then fail to report the outcome.
TEST(FastGame, CoinsPastThe32BitRangeFailAsInThePlainLoop) {
  for (auto [logging, limit] : {std::pair{true, 1000}, {false, 3 * BlockMoves}}) {
    DigitSource plain{.seed = 31337}, fast{.seed = 31337};
    game::testkit::RecordingSink plainSink, fastSink;
    EXPECT_THROW(playGamePlain(plain, INT32_MAX - 20, 3, logging, &plainSink, limit),
                 std::overflow_error);
    EXPECT_THROW(playGameFast(fast, INT32_MAX - 20, 3, logging, &fastSink, limit),
                 std::overflow_error);
    EXPECT_EQ(fast.seed, plain.seed);
    EXPECT_TRUE(sameValues(fastSink.values, plainSink.values));
  }
}

TEST(FastGame, LoggingOffNeverCallsTheSink) {
  struct ForbiddenSink : game::MoveSink {
    void accept(std::span<const std::int32_t>) override { ADD_FAILURE() << "sink was called"; }
  } sink;
  DigitSource source{.seed = 3};
  playGameFast(source, 100, 3, false, &sink, 3 * BlockMoves);
}

}  // namespace
