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
// Below this many moves, summarising lanes costs more than playing the moves.
constexpr std::int32_t MinLanedMoves = 2048;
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

// Plays n moves, fewer if the coins run out: by the summaries of RunLanes runs, going down
// into the first run in which the coins may run out, which then ends the game.
// REQUIRES: 0 <= n <= MaxRunLength * RunLanes.
void playRange(GameState& game, HitRange hit, std::int32_t n) {
  if (n < MinLanedMoves) {
    playMoves(game, hit, n);
    return;
  }
  const std::int32_t length = n / static_cast<std::int32_t>(RunLanes);
  const LaneRuns lanes = summarizeRuns(game.seed, length, hit);
  for (std::size_t lane = 0; lane < RunLanes; ++lane) {
    if (!takeRun(game, lanes.runs[lane], length, lanes.seeds[lane + 1])) {
      playRange(game, hit, length);
      return;
    }
  }
  playMoves(game, hit, n - length * static_cast<std::int32_t>(RunLanes));
}

// The rest of a game of a digit that is never drawn: a miss on every move.
void playNeverDrawn(GameState& game, std::int32_t limit) {
  const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(game.coins, limit - game.moves));
  game.seed = jump(static_cast<std::uint32_t>(n))(game.seed);
  game.coins -= n;
  game.moves += n;
}

// The rest of a game that has lasted past its first moves: up to the next block boundary in
// pieces no longer than the game so far (so a game that ends in one has cost little more
// than it played), then whole blocks by the table, then what is left before the limit.
void walkCycle(GameState& game, std::uint8_t digit, std::int32_t limit) {
  const HitRange hit = hitRangeFor(digit);
  std::uint32_t next = cyclePosition(game.seed) + 1u;  // where the next draw lies
  while (goesOn(game, limit) && next % BlockMoves != 0) {
    const auto toBoundary = static_cast<std::int32_t>(BlockMoves - next % BlockMoves);
    const std::int32_t piece = std::min({toBoundary, game.moves, limit - game.moves});
    playRange(game, hit, piece);
    next += static_cast<std::uint32_t>(piece);
  }
  while (goesOn(game, limit) && limit - game.moves >= BlockMoves) {
    const RunSummary& block = BlockTable[digit][blockOf(next)];
    if (!takeRun(game, block, BlockMoves, BlockJump(game.seed))) playRange(game, hit, BlockMoves);
    next += BlockMoves;
  }
  if (goesOn(game, limit)) playRange(game, hit, limit - game.moves);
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
