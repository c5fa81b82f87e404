#include "game/rules.h"

#include <stdexcept>
#include <string>

namespace game {

std::int32_t stakeForItem(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(StakeTable.size()))
    throw std::out_of_range("no stake for item " + std::to_string(itemIndex));
  return StakeTable[static_cast<std::size_t>(itemIndex)];
}

}  // namespace game
