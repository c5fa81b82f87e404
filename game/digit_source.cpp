/*
 * Seeds the generator from the platform clock, preferring the performance counter's low 32 bits
 * over the tick count.
 */
#include "game/digit_source.h"

#include "platform/clock.h"

namespace game {

std::uint32_t clockSeed(std::optional<std::uint64_t> counter, std::uint32_t tickCountMs) {
  if (counter) return static_cast<std::uint32_t>(*counter);
  return tickCountMs;
}

void DigitSource::seedFromClock() {
  seed = clockSeed(platform::performanceCounter(), platform::tickCountMs());
}

}  // namespace game
