#include "game/fast_moves.h"

#include <algorithm>

#include "game/fast_cycle.h"

namespace game {

namespace {

constexpr Affine OneStep = jump(1), TwoSteps = jump(2), ThreeSteps = jump(3), FourSteps = jump(4);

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
  // of neighbouring moves need not wait for one another. Each chain starts straight from the
  // seed, and the last moves of the chunk take the seeds that the chains already hold.
  // Plain variables, not an array, keep the chains in scalar registers.
  std::uint32_t s0 = OneStep(seed), s1 = TwoSteps(seed), s2 = ThreeSteps(seed),
                s3 = FourSteps(seed);
  std::int32_t index = 0;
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
  if (index < n) play(s0, index), seed = s0;
  if (index + 1 < n) play(s1, index + 1), seed = s1;
  if (index + 2 < n) play(s2, index + 2), seed = s2;
  game = {
      .seed = seed, .coins = coins, .peak = peak, .moves = game.moves + n, .peakMove = peakMove};
}

// Chunks of moves no longer than the coins.
template <bool Logging>
std::int32_t playInChunks(GameState& game, HitRange hit, std::int32_t n, std::int32_t* coinsAfter) {
  std::int32_t played = 0;
  while (played < n && game.coins > 0) {
    const auto chunk = static_cast<std::int32_t>(std::min<std::int64_t>(n - played, game.coins));
    playChunk<Logging>(game, hit, chunk, Logging ? coinsAfter + played : nullptr);
    played += chunk;
  }
  return played;
}

}  // namespace

std::int32_t playMoves(GameState& game, HitRange hit, std::int32_t n, std::int32_t* coinsAfter) {
  return coinsAfter ? playInChunks<true>(game, hit, n, coinsAfter)
                    : playInChunks<false>(game, hit, n, nullptr);
}

}  // namespace game
