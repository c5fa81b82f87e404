/*
 * Plays a game move by move. A draw equal to digit adds HitGain and any other draw loses MissLoss.
 * The loop tracks the peak with the earliest move that reached it, and hands each of the first
 * MaxLoggedMoves counts to the sink.
 */
#include "game/plain_game.h"

#include <stdexcept>

namespace game {

GameOutcome playGamePlain(DigitSource& source, std::int32_t stake, std::uint8_t digit, bool logging,
                          MoveSink* sink, std::int32_t maxMoves) {
  std::int32_t moves = 0;
  std::int32_t peakMove = 0;
  std::int64_t coins = stake;
  std::int64_t peak = stake;
  // The move limit is checked with the coins, so a game can end unruined with coins left.
  while (coins > 0 && moves < maxMoves) {
    ++moves;
    std::uint32_t r = source.draw(10);
    if (r == digit)
      coins += HitGain;
    else
      coins -= MissLoss;
    // Strictly above, so a peak that is equalled later keeps its first move; peakMove stays 0 if
    // the coins never rise above the stake.
    if (coins > peak) {
      peak = coins;
      peakMove = moves;
    }
    if (logging && moves <= MaxLoggedMoves) {
      // Within the logged moves coins <= stake + HitGain * MaxLoggedMoves, well inside 32 bits.
      const std::int32_t logged = static_cast<std::int32_t>(coins);
      sink->accept({&logged, 1});
    }
  }
  return GameOutcome{.stake = stake,
                     .moves = moves,
                     .coins = narrowCoins(coins),
                     .peak = narrowCoins(peak),
                     .peakMove = peakMove,
                     .ruined = coins == 0};
}

}  // namespace game
