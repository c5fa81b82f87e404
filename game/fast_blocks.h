// The generator's cycle cut into blocks of BlockMoves draws, and the summary of every block
// for every digit that can be drawn. A draw lies at the position on the cycle of the seed
// that it produces; block b holds the draws at positions b * BlockMoves to
// (b + 1) * BlockMoves - 1, so block 0 starts with the draw that produces seed 0.
#pragma once

#include <cstdint>

#include "game/fast_cycle.h"
#include "game/fast_runs.h"

namespace game {

inline constexpr int BlockBits = 20;
inline constexpr std::int32_t BlockMoves = 1 << BlockBits;
inline constexpr std::int32_t BlockCount = 1 << (32 - BlockBits);
inline constexpr std::int32_t DrawnDigits = 10;
inline constexpr Affine BlockJump = jump(BlockMoves);
static_assert(BlockMoves <= MaxRunLength && BlockMoves % RunLanes == 0);

// The block that a position on the cycle lies in.
constexpr std::int32_t blockOf(std::uint32_t position) {
  return static_cast<std::int32_t>(position >> BlockBits);
}

// Summarises block `block` for digit by playing it. This is what BlockTable holds; it takes
// about a millisecond. REQUIRES: 0 <= block < BlockCount, digit < DrawnDigits.
RunSummary summarizeBlock(std::int32_t block, std::uint8_t digit);

// BlockTable[digit][block] == summarizeBlock(block, digit), for every block and every digit
// that can be drawn. Made while the program is built (by block_table_maker), since it takes
// most of a minute; about 650 KB.
extern const RunSummary BlockTable[DrawnDigits][BlockCount];

}  // namespace game
