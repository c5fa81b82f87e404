// playGame: the engine that the window and the tools play with.
#pragma once

#include "game/plain_game.h"

namespace game {

// Plays with the fast engine (playGameFast), which gives the results of playGamePlain to
// the bit; same contract as playGamePlain with the full move limit.
GameOutcome playGame(DigitSource& source, std::int32_t stake, std::uint8_t digit, bool logging,
                     MoveSink* sink);

}  // namespace game
