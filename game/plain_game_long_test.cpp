#include "game/plain_game.h"

#include <gtest/gtest.h>

#include "game/testing/known_games.h"

namespace {

using game::DigitSource;
using game::playGamePlain;

// Facts from an independent model of the rules. The long games take seconds.
class PlainGameKnownGames : public testing::TestWithParam<game::KnownGame> {};

TEST_P(PlainGameKnownGames, MatchesIndependentModel) {
  const game::KnownGame& known = GetParam();
  DigitSource source{.seed = known.seed};
  EXPECT_EQ(playGamePlain(source, known.stake, known.digit, false, nullptr), known.outcome);
  EXPECT_EQ(source.seed, known.seedAfter);
}

INSTANTIATE_TEST_SUITE_P(Facts, PlainGameKnownGames, testing::ValuesIn(game::KnownGames));

}  // namespace
