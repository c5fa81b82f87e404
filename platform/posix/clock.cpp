#include "platform/clock.h"

#include <time.h>

namespace platform {

namespace {

std::optional<std::uint64_t> readNanoseconds(clockid_t clock) {
  timespec now{};
  if (clock_gettime(clock, &now) != 0) return std::nullopt;
  // tv_sec and tv_nsec are never negative for the monotonic clocks; the sum wraps in
  // unsigned arithmetic, which is harmless because only the low bits seed anything.
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
         static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace

std::optional<std::uint64_t> performanceCounter() {
  return readNanoseconds(CLOCK_MONOTONIC_RAW);
}

std::uint32_t tickCountMs() {
  auto ns = readNanoseconds(CLOCK_MONOTONIC);
  return ns ? static_cast<std::uint32_t>(*ns / 1'000'000u) : 0u;
}

}  // namespace platform
