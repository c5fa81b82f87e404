/*
 * stakeForItem bounds-checks an item before reading StakeTable, and narrowCoins throws rather than
 * truncate a count outside 32 bits.
 */
#include "game/rules.h"

#include <stdexcept>
#include <string>

namespace game {

std::int32_t stakeForItem(int itemIndex) {
  // The test runs on the signed index before the size_t cast, so -1 cannot turn into a huge index.
  if (itemIndex < 0 || itemIndex >= static_cast<int>(StakeTable.size()))
    throw std::out_of_range("no stake for item " + std::to_string(itemIndex));
  return StakeTable[static_cast<std::size_t>(itemIndex)];
}

std::int32_t narrowCoins(std::int64_t coins) {
  if (coins < INT32_MIN || coins > INT32_MAX)
    throw std::overflow_error("coin count outside the 32-bit range");
  return static_cast<std::int32_t>(coins);
}

}  // namespace game
