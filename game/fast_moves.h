// Move-by-move play for the fast engine: the parts of a game that no summary can skip (the
// logged moves, the first moves of every game, the moves where the coins run out).
#pragma once

#include <cstdint>

#include "game/fast_runs.h"

namespace game {

// The state of a game between moves: what the plain loop keeps in its local variables.
// Coins are counted in 64 bits, as there, so that no count can overflow.
struct GameState {
  std::uint32_t seed = 0;  // the generator's seed after the last move
  std::int64_t coins = 0;
  std::int64_t peak = 0;
  std::int32_t moves = 0;
  std::int32_t peakMove = 0;

  friend bool operator==(const GameState&, const GameState&) = default;
};

// Plays up to n moves one at a time for the digit whose hits lie in hit, stopping early
// when the coins run out, and returns how many it played. When coinsAfter is not null it
// receives the coins after each move played, narrowed to 32 bits as the sink gets them.
// REQUIRES: n >= 0; coinsAfter, if not null, has room for n values.
std::int32_t playMoves(GameState& game, HitRange hit, std::int32_t n,
                       std::int32_t* coinsAfter = nullptr);

}  // namespace game
