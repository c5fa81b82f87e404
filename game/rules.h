// The rules of the game: its constants, the stakes and the record of a finished game.
#pragma once

#include <array>
#include <cstdint>

namespace game {

inline constexpr std::int32_t HitGain = 9;
inline constexpr std::int32_t MissLoss = 1;
inline constexpr std::int32_t MaxMoves = 2'000'000'000;
inline constexpr std::int32_t MaxLoggedMoves = 10'000'000;

// The stake, in coins, for each item of the stake choice, top to bottom.
inline constexpr std::array<std::int32_t, 6> StakeTable{10, 20, 30, 40, 50, 100};

// The stake for an item index of the stake choice. REQUIRES: 0 <= itemIndex < 6; any other
// index throws std::out_of_range, since the choice always has one of its items selected.
std::int32_t stakeForItem(int itemIndex);

// A coin count of a finished game as GameOutcome holds it. Engines count coins in 64 bits,
// so no count can overflow; the generator's sequence keeps every count of a real game far
// inside 32 bits, and this check makes sure it stays so: it throws std::overflow_error
// otherwise.
std::int32_t narrowCoins(std::int64_t coins);

struct GameOutcome {
  std::int32_t stake = 0;     // coins at the start
  std::int32_t moves = 0;     // moves made, 1 to MaxMoves
  std::int32_t coins = 0;     // coins at the end; 0 when ruined
  std::int32_t peak = 0;      // largest coin count reached, at least the stake
  std::int32_t peakMove = 0;  // earliest move after which peak was held; 0 if never above stake
  bool ruined = false;        // the coins ran out

  friend bool operator==(const GameOutcome&, const GameOutcome&) = default;
};

}  // namespace game
