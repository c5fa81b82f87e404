// The plain game loop: one draw per move, exactly as the rules define a game. It is the
// definition that faster engines are tested against, so it stays simple and unoptimised.
#pragma once

#include <cstdint>

#include "game/digit_source.h"
#include "game/move_sink.h"
#include "game/rules.h"

namespace game {

// Plays one whole game from source's current state, leaving source after the game's last
// draw. When logging, sink receives the coins after each of the first MaxLoggedMoves
// moves; otherwise sink is not used and may be null. maxMoves is the move limit, MaxMoves
// but for tests. REQUIRES: stake > 0, 0 < maxMoves <= MaxMoves, sink != null if logging.
// Throws whatever the sink throws.
GameOutcome playGamePlain(DigitSource& source, std::int32_t stake, std::uint8_t digit, bool logging,
                          MoveSink* sink, std::int32_t maxMoves = MaxMoves);

}  // namespace game
