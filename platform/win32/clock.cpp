// The clocks Windows seeds from: the performance counter, and the tick count where the
// counter fails.
#include "platform/clock.h"

#include <windows.h>

namespace platform {

std::optional<std::uint64_t> performanceCounter() {
  LARGE_INTEGER now{};
  if (!::QueryPerformanceCounter(&now)) return std::nullopt;
  return static_cast<std::uint64_t>(now.QuadPart);
}

// Wraps at 2^32 ms (49.7 days of uptime), as the seed's fallback expects.
std::uint32_t tickCountMs() {
  return ::GetTickCount();
}

}  // namespace platform
