#include "game/fast_game.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "game/fast_blocks.h"
#include "game/fast_moves.h"

namespace game {

namespace {

// Most games end within their first moves; played one by one they never pay for finding
// their place on the cycle.
constexpr std::int32_t WarmUpMoves = 4096;
// The values handed to the sink at once.
constexpr std::int32_t LogSpan = 4096;

bool goesOn(const GameState& game, std::int32_t limit) {
  return game.coins > 0 && game.moves < limit;
}

// Takes a run of `length` moves by its summary, leaving the generator at seedAfter, unless
// the coins could run out inside it; then it returns false and leaves game as it was.
bool takeRun(GameState& game, const RunSummary& run, std::int32_t length, std::uint32_t seedAfter) {
  if (game.coins + run.low <= 0) return false;
  // Only a high above the peak moves it; this run reaches it first at run.highAt.
  if (game.coins + run.high > game.peak) {
    game.peak = game.coins + run.high;
    game.peakMove = game.moves + run.highAt;
  }
  game.coins += run.net;
  game.moves += length;
  game.seed = seedAfter;
  return true;
}

// The rest of a game of a digit that is never drawn: a miss on every move.
void playNeverDrawn(GameState& game, std::int32_t limit) {
  const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(game.coins, limit - game.moves));
  game.seed = jump(static_cast<std::uint32_t>(n))(game.seed);
  game.coins -= n;
  game.moves += n;
}

// The rest of a game that has lasted past its first moves: move by move up to the next block
// boundary, then whole blocks by the table (move by move the block in which the coins run
// out), then what is left before the limit.
void walkCycle(GameState& game, std::uint8_t digit, std::int32_t limit) {
  const HitRange hit = hitRangeFor(digit);
  std::uint32_t next = cyclePosition(game.seed) + 1u;  // where the next draw lies
  const auto toBoundary = static_cast<std::int32_t>((BlockMoves - next % BlockMoves) % BlockMoves);
  next +=
      static_cast<std::uint32_t>(playMoves(game, hit, std::min(toBoundary, limit - game.moves)));
  while (goesOn(game, limit) && limit - game.moves >= BlockMoves) {
    const RunSummary& block = BlockTable[digit][blockOf(next)];
    if (!takeRun(game, block, BlockMoves, BlockJump(game.seed))) playMoves(game, hit, BlockMoves);
    next += BlockMoves;
  }
  if (goesOn(game, limit)) playMoves(game, hit, limit - game.moves);
}

// The logged first moves, handed to the sink in spans.
void playLogged(GameState& game, HitRange hit, std::int32_t limit, DigitSource& source,
                MoveSink& sink) {
  std::array<std::int32_t, LogSpan> coinsAfter;
  const std::int32_t loggedLimit = std::min(limit, MaxLoggedMoves);
  while (goesOn(game, loggedLimit)) {
    const std::int32_t played =
        playMoves(game, hit, std::min(LogSpan, loggedLimit - game.moves), coinsAfter.data());
    source.seed = game.seed;  // where a failing sink leaves the generator
    sink.accept({coinsAfter.data(), static_cast<std::size_t>(played)});
  }
}

}  // namespace

GameOutcome playGameFast(DigitSource& source, std::int32_t stake, std::uint8_t digit, bool logging,
                         MoveSink* sink, std::int32_t maxMoves) {
  const HitRange hit = hitRangeFor(digit);
  GameState game{.seed = source.seed, .coins = stake, .peak = stake};
  if (logging) playLogged(game, hit, maxMoves, source, *sink);
  if (digit >= DrawnDigits) {
    playNeverDrawn(game, maxMoves);
  } else {
    playMoves(game, hit, std::min(WarmUpMoves, maxMoves - game.moves));
    if (goesOn(game, maxMoves)) walkCycle(game, digit, maxMoves);
  }
  source.seed = game.seed;
  return GameOutcome{.stake = stake,
                     .moves = game.moves,
                     .coins = narrowCoins(game.coins),
                     .peak = narrowCoins(game.peak),
                     .peakMove = game.peakMove,
                     .ruined = game.coins == 0};
}

}  // namespace game
