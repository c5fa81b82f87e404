#include "game/plain_game.h"

#include <gtest/gtest.h>

namespace {

using game::DigitSource;
using game::GameOutcome;
using game::playGamePlain;

struct KnownGame {
  std::uint32_t seed;
  std::int32_t stake;
  std::uint8_t digit;
  GameOutcome outcome;
  std::uint32_t seedAfter;
};

// Facts from an independent model of the rules. The long games take seconds.
class PlainGameKnownGames : public testing::TestWithParam<KnownGame> {};

TEST_P(PlainGameKnownGames, MatchesIndependentModel) {
  const KnownGame& known = GetParam();
  DigitSource source{.seed = known.seed};
  EXPECT_EQ(playGamePlain(source, known.stake, known.digit, false, nullptr), known.outcome);
  EXPECT_EQ(source.seed, known.seedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Facts, PlainGameKnownGames,
    testing::Values(
        KnownGame{0, 10, 5, {10, 10, 0, 10, 0, true}, 1828254910u},
        KnownGame{5, 100, 0, {100, 1152606930, 0, 191296, 518078904, true}, 974871539u},
        KnownGame{77, 100, 4, {100, 2000000000, 147250, 270526, 916882894, false}, 2892422221u}));

}  // namespace
