// The generator's cycle. The step seed -> seed * LcgMultiplier + LcgIncrement (modulo 2^32)
// has a full period: it runs through all 2^32 seeds in one cycle. This file jumps along the
// cycle without drawing and finds where a seed lies on it. Pure functions, thread-safe.
#pragma once

#include <array>
#include <cstdint>

#include "game/digit_source.h"

namespace game {

// The map x -> mul * x + add modulo 2^32. Any number of generator steps is such a map.
struct Affine {
  std::uint32_t mul = 1;
  std::uint32_t add = 0;

  constexpr std::uint32_t operator()(std::uint32_t x) const { return mul * x + add; }

  // This map followed by next.
  constexpr Affine then(Affine next) const { return {next.mul * mul, next.mul * add + next.add}; }
};

inline constexpr Affine LcgStep{LcgMultiplier, LcgIncrement};

// StepPowers[k] is the generator's step applied 2^k times.
inline constexpr std::array<Affine, 32> StepPowers = [] {
  std::array<Affine, 32> powers{};
  powers[0] = LcgStep;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1].then(powers[k - 1]);
  return powers;
}();

// The generator's step applied `steps` times, in at most 32 compositions. Steps count
// modulo 2^32, the cycle's length, so jump(0) is the identity.
constexpr Affine jump(std::uint32_t steps) {
  Affine map;
  for (std::size_t k = 0; steps != 0; ++k, steps >>= 1)
    if (steps & 1u) map = map.then(StepPowers[k]);
  return map;
}

// The position of seed on the cycle: the number of steps from seed 0 to it, so that
// jump(cyclePosition(s))(0) == s.
std::uint32_t cyclePosition(std::uint32_t seed);

}  // namespace game
