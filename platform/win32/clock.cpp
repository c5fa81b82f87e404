// The clock on Windows: the performance counter in its own ticks and the tick count.
#include "platform/clock.h"

#include <windows.h>

namespace platform {

std::optional<std::uint64_t> performanceCounter() {
  LARGE_INTEGER now{};
  if (!QueryPerformanceCounter(&now)) return std::nullopt;
  return static_cast<std::uint64_t>(now.QuadPart);
}

std::uint32_t tickCountMs() {
  return GetTickCount();
}

}  // namespace platform
