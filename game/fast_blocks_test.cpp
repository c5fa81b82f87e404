#include "game/fast_blocks.h"

#include <gtest/gtest.h>

#include "game/testing/fast_testing.h"

namespace {

using game::BlockCount;
using game::BlockMoves;
using game::BlockTable;

// The seed before the first draw of block, found by stepping along the cycle from seed 0.
std::uint32_t seedBeforeBlock(std::int32_t block) {
  return game::jump(static_cast<std::uint32_t>(block) * BlockMoves - 1u)(0);
}

// The table against direct play of the blocks at both ends of the cycle and a few between.
TEST(FastBlocks, TableMatchesDirectPlayOfSampledBlocks) {
  for (std::int32_t block : {0, 1, 1234, 2048, 3001, BlockCount - 2, BlockCount - 1}) {
    for (std::uint8_t digit = 0; digit < game::DrawnDigits; ++digit) {
      EXPECT_EQ(BlockTable[digit][block],
                game::testkit::playedSummary(seedBeforeBlock(block), BlockMoves, digit))
          << "block " << block << " digit " << int(digit);
    }
  }
}

TEST(FastBlocks, BlocksFollowOneAnotherAroundTheCycle) {
  EXPECT_EQ(seedBeforeBlock(0), game::jump(UINT32_MAX)(0));  // the cycle's last seed
  EXPECT_EQ(game::BlockJump(seedBeforeBlock(BlockCount - 1)), seedBeforeBlock(0));
  EXPECT_EQ(game::blockOf(UINT32_MAX), BlockCount - 1);
  EXPECT_EQ(game::blockOf(BlockMoves), 1);
  // Every block of every digit: the hits and misses add up to BlockMoves draws.
  std::int64_t hits = 0;
  for (std::uint8_t digit = 0; digit < game::DrawnDigits; ++digit) {
    for (std::int32_t block = 0; block < BlockCount; ++block) {
      const game::RunSummary& s = BlockTable[digit][block];
      ASSERT_EQ((s.net + BlockMoves) % 10, 0) << "block " << block;
      ASSERT_TRUE(s.low <= 0 && s.low <= s.net && s.net <= s.high && s.highAt <= BlockMoves);
      hits += (s.net + BlockMoves) / 10;
    }
  }
  EXPECT_EQ(hits, std::int64_t{1} << 32) << "each draw of the cycle gives exactly one digit";
}

}  // namespace
