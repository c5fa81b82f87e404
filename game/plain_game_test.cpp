/*
 * Tests the plain loop on small known cases and on hundreds of random games. The cases cover a
 * digit that is never drawn, a hit on the first move, the move limit, and the peak as the earliest
 * maximum. They also check that a disabled sink is never called, that the log is cut at its limit,
 * that a throwing sink stops the game, and that a second game continues the first game's sequence.
 */
#include "game/plain_game.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "game/testing/recording_sink.h"

namespace {

using game::DigitSource;
using game::GameOutcome;
using game::MoveSink;
using game::playGamePlain;

using game::testkit::RecordingSink;

// Fails the test on any call, for games that must not log.
struct ForbiddenSink : MoveSink {
  void accept(std::span<const std::int32_t>) override { ADD_FAILURE() << "sink was called"; }
};

// Takes n values in all and throws on the first call that would go past them; accepted counts only
// the values it took.
struct FailingSink : MoveSink {
  std::int64_t acceptedBeforeFailure;
  std::int64_t accepted = 0;
  explicit FailingSink(std::int64_t n) : acceptedBeforeFailure(n) {}
  void accept(std::span<const std::int32_t> coins) override {
    if (accepted + static_cast<std::int64_t>(coins.size()) > acceptedBeforeFailure)
      throw std::runtime_error("disk full");
    accepted += static_cast<std::int64_t>(coins.size());
  }
};

TEST(PlainGame, DigitNeverDrawnIsRuinedAfterStakeMoves) {
  DigitSource source{.seed = 12345};
  RecordingSink sink;
  // Digit 10 is never drawn, so each move loses one coin: 10 moves log 9 down to 0, and the peak
  // stays at the stake with peakMove 0.
  GameOutcome outcome = playGamePlain(source, 10, 10, true, &sink);
  EXPECT_EQ(outcome,
            (GameOutcome{
                .stake = 10, .moves = 10, .coins = 0, .peak = 10, .peakMove = 0, .ruined = true}));
  EXPECT_EQ(sink.values, (std::vector<std::int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(PlainGame, HitOnFirstMoveGivesPeakAtMoveOne) {
  DigitSource source{.seed = 0};  // the first draw from seed 0 is 0
  GameOutcome outcome = playGamePlain(source, 10, 0, false, nullptr, 1);
  EXPECT_EQ(outcome,
            (GameOutcome{
                .stake = 10, .moves = 1, .coins = 19, .peak = 19, .peakMove = 1, .ruined = false}));
}

TEST(PlainGame, MoveLimitEndsTheGameUnruinedOrRuinedOnTheLastMove) {
  // From seed 0, stake 10 and digit 5 is ruined on exactly move 10.
  DigitSource atLimit{.seed = 0};
  GameOutcome ruined = playGamePlain(atLimit, 10, 5, false, nullptr, 10);
  EXPECT_TRUE(ruined.ruined);
  EXPECT_EQ(ruined.moves, 10);
  EXPECT_EQ(ruined.coins, 0);

  DigitSource beforeLimit{.seed = 0};
  // One move short of the ruin, the limit ends the game with its last coin.
  GameOutcome survived = playGamePlain(beforeLimit, 10, 5, false, nullptr, 9);
  EXPECT_FALSE(survived.ruined);
  EXPECT_EQ(survived.moves, 9);
  EXPECT_EQ(survived.coins, 1);
}

// The peak and its move, recomputed from the logged coins: the earliest maximum.
TEST(PlainGame, PeakMoveIsTheEarliestMoveOfTheMaximum) {
  // Counts games whose peak comes back later, so the earliest-maximum rule is really exercised.
  int gamesWithPeakEqualledLater = 0;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    DigitSource source{.seed = seed * 2654435761u};
    RecordingSink sink;
    GameOutcome outcome = playGamePlain(source, 10, seed % 10, true, &sink, 200'000);
    ASSERT_EQ(sink.values.size(), static_cast<std::size_t>(outcome.moves));
    auto best = std::max_element(sink.values.begin(), sink.values.end());
    // The peak is never below the stake, even when every logged value is below it.
    std::int32_t peak = std::max(*best, outcome.stake);
    // Example: stake 10 with logged {19, 18, 27} gives best at index 2, so peakMove is 3; with no
    // value above 10 it is 0.
    std::int32_t peakMove = *best > outcome.stake ? 1 + int(best - sink.values.begin()) : 0;
    EXPECT_EQ(outcome.peak, peak) << "seed " << seed;
    EXPECT_EQ(outcome.peakMove, peakMove) << "seed " << seed;
    EXPECT_EQ(outcome.coins, sink.values.back());
    if (std::count(sink.values.begin(), sink.values.end(), peak) > 1) ++gamesWithPeakEqualledLater;
  }
  EXPECT_GT(gamesWithPeakEqualledLater, 0) << "no game came back to its peak";
}

TEST(PlainGame, LoggingOffNeverCallsTheSink) {
  DigitSource source{.seed = 3};
  ForbiddenSink sink;
  playGamePlain(source, 100, 3, false, &sink, 100'000);
}

TEST(PlainGame, LogHoldsTheFirstMaxLoggedMovesOnly) {
  DigitSource source{.seed = 77};
  RecordingSink sink;
  const std::int32_t limit = game::MaxLoggedMoves + 1000;
  GameOutcome outcome = playGamePlain(source, 100, 4, true, &sink, limit);
  ASSERT_EQ(outcome.moves, limit);
  // Written out rather than taken from MaxLoggedMoves, so a changed constant shows here.
  EXPECT_EQ(sink.values.size(), 10'000'000u) << "the log's limit, as the log switch names it";

  DigitSource replayed{.seed = 77};
  // Replays just the logged moves to get the coins after the last of them.
  GameOutcome prefix = playGamePlain(replayed, 100, 4, false, nullptr, game::MaxLoggedMoves);
  EXPECT_EQ(sink.values.back(), prefix.coins);
}

TEST(PlainGame, SinkFailureEndsTheGameAtThatMove) {
  DigitSource source{.seed = 99};
  FailingSink sink(5);
  // The sixth value throws, and the game has already made its sixth draw, since each draw comes
  // before its log.
  EXPECT_THROW(playGamePlain(source, 100, 1, true, &sink), std::runtime_error);
  EXPECT_EQ(sink.accepted, 5);
  DigitSource sixDraws{.seed = 99};
  for (int i = 0; i < 6; ++i) sixDraws.draw(10);
  EXPECT_EQ(source.seed, sixDraws.seed) << "the game went on past the failing move";
}

TEST(PlainGame, SecondGameContinuesTheSequence) {
  DigitSource source{.seed = 0};
  // This leaves source at the seed after the first game's last draw.
  GameOutcome first = playGamePlain(source, 10, 5, false, nullptr);
  EXPECT_EQ(first.moves, 10);
  EXPECT_EQ(source.seed, 1828254910u);
  DigitSource fresh{.seed = 1828254910u};
  // Playing on from the same source must match a fresh source started at that seed.
  EXPECT_EQ(playGamePlain(source, 20, 7, false, nullptr),
            playGamePlain(fresh, 20, 7, false, nullptr));
}

}  // namespace
