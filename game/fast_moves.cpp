#include "game/fast_moves.h"

#include <algorithm>

#include "game/fast_cycle.h"

namespace game {

namespace {

constexpr Affine FourSteps = jump(4);

// Plays exactly n moves. REQUIRES: n <= game.coins, so the coins cannot run out before the
// last of them and the loop needs no test for it.
template <bool Logging>
void playChunk(GameState& game, HitRange hit, std::int32_t n, std::int32_t* coinsAfter) {
  std::uint32_t seed = game.seed;
  std::int64_t coins = game.coins;
  std::int64_t peak = game.peak;
  std::int32_t peakMove = game.peakMove;
  auto play = [&](std::uint32_t drawn, std::int32_t index) {
    coins += hit.contains(drawn) ? HitGain : -MissLoss;
    if (coins > peak) {
      peak = coins;
      peakMove = game.moves + index + 1;
    }
    if constexpr (Logging) coinsAfter[index] = static_cast<std::int32_t>(coins);
  };

  // Four interleaved chains, each stepping four moves at a time, so that the multiplications
  // of neighbouring moves need not wait for one another. Plain variables, not an array, keep
  // the chains in scalar registers.
  std::int32_t index = 0;
  if (n >= 4) {
    std::uint32_t s0 = LcgStep(seed), s1 = LcgStep(s0), s2 = LcgStep(s1), s3 = LcgStep(s2);
    for (; index + 4 <= n; index += 4) {
      play(s0, index);
      play(s1, index + 1);
      play(s2, index + 2);
      play(s3, index + 3);
      seed = s3;
      s0 = FourSteps(s0);
      s1 = FourSteps(s1);
      s2 = FourSteps(s2);
      s3 = FourSteps(s3);
    }
  }
  for (; index < n; ++index) {
    seed = LcgStep(seed);
    play(seed, index);
  }
  game = {
      .seed = seed, .coins = coins, .peak = peak, .moves = game.moves + n, .peakMove = peakMove};
}

}  // namespace

std::int32_t playMoves(GameState& game, HitRange hit, std::int32_t n, std::int32_t* coinsAfter) {
  std::int32_t played = 0;
  while (played < n && game.coins > 0) {
    const auto chunk = static_cast<std::int32_t>(std::min<std::int64_t>(n - played, game.coins));
    if (coinsAfter)
      playChunk<true>(game, hit, chunk, coinsAfter + played);
    else
      playChunk<false>(game, hit, chunk, nullptr);
    played += chunk;
  }
  return played;
}

}  // namespace game
