// Games whose results come from an independent model of the rules, for the engines' tests.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "game/rules.h"

namespace game {

struct KnownGame {
  std::uint32_t seed;  // the generator's seed before the game
  std::int32_t stake;
  std::uint8_t digit;
  GameOutcome outcome;
  std::uint32_t seedAfter;
};

inline void PrintTo(const KnownGame& known, std::ostream* out) {
  *out << "seed " << known.seed << " stake " << known.stake << " digit " << int(known.digit);
}

// A game of ten moves, a long one that is ruined, and one that reaches the move limit.
inline constexpr std::array<KnownGame, 3> KnownGames{{
    {0, 10, 5, {10, 10, 0, 10, 0, true}, 1828254910u},
    {5, 100, 0, {100, 1152606930, 0, 191296, 518078904, true}, 974871539u},
    {77, 100, 4, {100, 2000000000, 147250, 270526, 916882894, false}, 2892422221u},
}};

}  // namespace game
