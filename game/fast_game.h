// The fast engine: plays exactly the games of playGamePlain, to the bit, but walks the long
// stretches of a game by summaries instead of move by move, so that even a game of MaxMoves
// moves takes milliseconds.
#pragma once

#include <cstdint>

#include "game/digit_source.h"
#include "game/move_sink.h"
#include "game/rules.h"

namespace game {

// Same contract and results as playGamePlain: the same GameOutcome, the same generator
// state afterwards and the same values for the sink. The sink gets the values in spans of
// many moves; when it throws, the game ends there, the exception reaches the caller, and
// the generator is left after the last move of the span that failed (the plain loop's
// spans hold one move, so there that is the failing move).
// REQUIRES: stake > 0, 0 < maxMoves <= MaxMoves, sink != null if logging.
GameOutcome playGameFast(DigitSource& source, std::int32_t stake, std::uint8_t digit, bool logging,
                         MoveSink* sink, std::int32_t maxMoves = MaxMoves);

}  // namespace game
