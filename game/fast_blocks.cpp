#include "game/fast_blocks.h"

namespace game {

RunSummary summarizeBlock(std::int32_t block, std::uint8_t digit) {
  constexpr std::int32_t LaneLength = BlockMoves / static_cast<std::int32_t>(RunLanes);
  // The seed before the block's first draw lies one step before the block; for block 0 that
  // is the last position of the cycle.
  const std::uint32_t before = static_cast<std::uint32_t>(block) * BlockMoves - 1u;
  const LaneRuns lanes = summarizeRuns(jump(before)(0), LaneLength, hitRangeFor(digit));
  RunSummary summary = lanes.runs[0];
  for (std::size_t lane = 1; lane < RunLanes; ++lane)
    summary = then(summary, static_cast<std::int32_t>(lane) * LaneLength, lanes.runs[lane]);
  return summary;
}

}  // namespace game
