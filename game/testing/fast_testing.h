// Helpers for the fast engine's tests: the definitions that it is checked against, by
// direct play with DigitSource and by the plain loop.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/fast_game.h"
#include "game/fast_runs.h"
#include "game/plain_game.h"
#include "game/testing/recording_sink.h"

namespace game {

inline void PrintTo(const GameOutcome& o, std::ostream* out) {
  *out << "{moves " << o.moves << ", coins " << o.coins << ", peak " << o.peak << " at "
       << o.peakMove << (o.ruined ? ", ruined}" : "}");
}

}  // namespace game

namespace game::testkit {

// The summary of `length` moves for digit, drawn one by one from seedBefore.
inline RunSummary playedSummary(std::uint32_t seedBefore, std::int32_t length, std::uint8_t digit) {
  DigitSource source{.seed = seedBefore};
  RunSummary summary;
  for (std::int32_t move = 1; move <= length; ++move) {
    summary.net += source.draw(10) == digit ? HitGain : -MissLoss;
    summary.low = std::min(summary.low, summary.net);
    if (summary.net > summary.high) {
      summary.high = summary.net;
      summary.highAt = move;
    }
  }
  return summary;
}

// Checks the values handed to it against those of another game, without keeping them.
struct CheckingSink : MoveSink {
  static constexpr std::size_t None = SIZE_MAX;
  const std::vector<std::int32_t>& expected;
  std::size_t count = 0;
  std::size_t firstMismatch = None;
  explicit CheckingSink(const std::vector<std::int32_t>& values) : expected(values) {}
  void accept(std::span<const std::int32_t> coins) override {
    for (std::int32_t value : coins) {
      if (firstMismatch == None && (count >= expected.size() || expected[count] != value))
        firstMismatch = count;
      ++count;
    }
  }
};

// One game to play with both engines.
struct GameCase {
  std::uint32_t seed = 0;
  std::int32_t stake = 10;
  std::uint8_t digit = 0;
  bool logging = false;
  std::int32_t maxMoves = MaxMoves;
};

inline std::string describe(const GameCase& c) {
  return "seed " + std::to_string(c.seed) + " stake " + std::to_string(c.stake) + " digit " +
         std::to_string(c.digit) + (c.logging ? " logged" : "") + " limit " +
         std::to_string(c.maxMoves);
}

// Plays the case with both engines and checks that they agree: outcome, generator state
// afterwards and, when logging, every value handed to the sink. Returns the fast outcome.
inline GameOutcome expectSameGame(const GameCase& c) {
  DigitSource fastSource{.seed = c.seed}, plainSource{.seed = c.seed};
  RecordingSink fastSink;
  const GameOutcome fast =
      playGameFast(fastSource, c.stake, c.digit, c.logging, &fastSink, c.maxMoves);
  CheckingSink plainSink(fastSink.values);
  const GameOutcome plain =
      playGamePlain(plainSource, c.stake, c.digit, c.logging, &plainSink, c.maxMoves);
  EXPECT_EQ(fast, plain) << describe(c);
  EXPECT_EQ(fastSource.seed, plainSource.seed) << describe(c);
  EXPECT_EQ(fastSink.values.size(), plainSink.count) << describe(c) << ": values logged";
  EXPECT_EQ(plainSink.firstMismatch, CheckingSink::None)
      << describe(c) << ": first logged value that differs";
  return fast;
}

}  // namespace game::testkit
