// Logged play sixteen moves at a time, side by side in the lanes of one AVX-512 vector, for
// the processors that have it: the logged moves, which no summary can skip, then cost a
// fraction of the scalar loop's time.
#pragma once

#include <cstdint>

#include "game/fast_moves.h"

namespace game {

inline constexpr std::int32_t GroupMoves = 16;

// Plays the whole groups of GroupMoves moves that n moves hold, and returns how many moves
// it played: a multiple of GroupMoves, or 0 where the processor has no AVX-512, which
// leaves the moves to the scalar loop. coinsAfter receives the coins after each move
// played, narrowed to 32 bits. REQUIRES: 0 <= n <= game.coins, so the coins cannot run out
// before the last of the moves; coinsAfter has room for n values.
std::int32_t playGroups(GameState& game, HitRange hit, std::int32_t n, std::int32_t* coinsAfter);

}  // namespace game
