// The arithmetic of the game sequence: the digit read from the window's field and the
// running total after a game. No Qt.
#pragma once

#include <cstdint>
#include <string_view>

namespace window {

// The player's digit from the text of the digit field: the low 8 bits of the decimal
// integer it holds (so "263" and "-249" both give 7). Raises platform::ConvertError, quoting
// the text, when it holds no 32-bit integer.
std::uint8_t digitFromField(std::string_view text);

// The running total after a game: total + stake - coins. The total is a 32-bit record on
// disk and wraps at the ends of its range: the sum is taken in 64 bits and wrapped modulo
// 2^32, so that no overflow can occur (a game that ends with more than 2^31 - 1 - total coins
// wraps).
std::int32_t addGameLoss(std::int32_t total, std::int32_t stake, std::int32_t coins);

}  // namespace window
