#include "game/fast_cycle.h"

namespace game {

// The low k bits of the seeds repeat with period 2^k, and exactly 2^k: stepping 2^k times
// leaves the low k bits as they are and flips bit k. So the position is found bit by bit,
// from the lowest: wherever the seed reached so far differs from the wanted one in bit k,
// step 2^k further.
std::uint32_t cyclePosition(std::uint32_t seed) {
  std::uint32_t position = 0;
  std::uint32_t reached = 0;  // the seed at `position`
  for (std::size_t k = 0; k < StepPowers.size(); ++k) {
    const std::uint32_t bit = 1u << k;
    if ((reached ^ seed) & bit) {
      reached = StepPowers[k](reached);
      position |= bit;
    }
  }
  return position;
}

}  // namespace game
