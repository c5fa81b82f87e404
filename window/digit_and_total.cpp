#include "window/digit_and_total.h"

#include "platform/convert.h"

namespace window {

std::uint8_t digitFromField(std::string_view text) {
  // Conversion to an unsigned type keeps the value modulo 2^8.
  return static_cast<std::uint8_t>(platform::strToInt(text));
}

std::int32_t addGameLoss(std::int32_t total, std::int32_t stake, std::int32_t coins) {
  const std::int64_t sum = std::int64_t{total} + stake - coins;
  // Both conversions are defined modulo 2^32 (the second since C++20).
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

}  // namespace window
