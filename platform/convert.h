// The runtime's conversion of decimal text to an integer, independent of the C locale.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Converts decimal text to a 32-bit integer: optional spaces or tabs, an optional '+' or '-',
// one or more ASCII digits, optional spaces or tabs, and nothing else. Throws ConvertError,
// whose message quotes the text (its first 40 characters and "…" when it is longer), for
// anything else or for a value outside the 32-bit range. text is UTF-8.
std::int32_t strToInt(std::string_view text);

}  // namespace platform
