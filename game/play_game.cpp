/*
 * Forwards every game to playGameFast with the full move limit.
 */
#include "game/play_game.h"

#include "game/fast_game.h"

namespace game {

GameOutcome playGame(DigitSource& source, std::int32_t stake, std::uint8_t digit, bool logging,
                     MoveSink* sink) {
  return playGameFast(source, stake, digit, logging, sink);
}

}  // namespace game
