// The system clock services that seed the game's generator.
// Thread-safe: both functions only read the operating system's clocks.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The high-resolution performance counter, or nothing where the system offers none.
std::optional<std::uint64_t> performanceCounter();

// Milliseconds since an arbitrary start (the system's boot), wrapping at 2^32.
std::uint32_t tickCountMs();

}  // namespace platform
