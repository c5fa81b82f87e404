// Fuzzes the digit field's conversion against an independent reading of the same grammar:
// blanks, an optional sign, decimal digits, blanks, and a value in the 32-bit range.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/convert.h"
#include "platform/errors.h"

namespace {

std::optional<std::int32_t> oracle(std::string_view text) {
  auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  auto last = text.find_last_not_of(" \t");
  std::string_view core = text.substr(first, last - first + 1);
  // from_chars takes a '-' but no '+'; a '+' may not be followed by another sign.
  if (core.front() == '+') {
    core.remove_prefix(1);
    if (core.empty() || core.front() == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(core.data(), core.data() + core.size(), value);
  if (error != std::errc() || end != core.data() + core.size()) return std::nullopt;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<std::int32_t> converted;
  try {
    converted = platform::strToInt(text);
  } catch (const platform::ConvertError&) {
  }
  if (converted != oracle(text)) std::abort();
  return 0;
}
