// DigitSource: the process's pseudo-random generator, a 32-bit linear congruential
// generator. Not thread-safe; the window thread owns the one instance of the program.
#pragma once

#include <cstdint>
#include <optional>

namespace game {

inline constexpr std::uint32_t LcgMultiplier = 134775813u;  // 0x08088405
inline constexpr std::uint32_t LcgIncrement = 1u;

// The seed that the clock gives: the counter's low 32 bits, or the tick count where the
// system has no counter.
std::uint32_t clockSeed(std::optional<std::uint64_t> counter, std::uint32_t tickCountMs);

struct DigitSource {
  std::uint32_t seed = 0;

  // Seeds from the platform's clock; called once at start-up.
  void seedFromClock();

  // Advances the seed one step and returns floor(seed * n / 2^32), in 0 to n - 1.
  std::uint32_t draw(std::uint32_t n) {
    seed = seed * LcgMultiplier + LcgIncrement;  // unsigned: wraps modulo 2^32
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
  }
};

}  // namespace game
