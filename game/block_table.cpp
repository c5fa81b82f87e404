// BlockTable: its row for each digit is made while building, by block_table_maker.
#include "game/fast_blocks.h"

namespace game {

const RunSummary BlockTable[DrawnDigits][BlockCount] = {
#include "block_table_0.inc"
#include "block_table_1.inc"
#include "block_table_2.inc"
#include "block_table_3.inc"
#include "block_table_4.inc"
#include "block_table_5.inc"
#include "block_table_6.inc"
#include "block_table_7.inc"
#include "block_table_8.inc"
#include "block_table_9.inc"
};

}  // namespace game
