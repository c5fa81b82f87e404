// For tests: comparing contents that may run to megabytes (a report, a move log, the values
// a game logged). EXPECT_EQ prints both values whole and, for strings of several lines, a
// line diff whose cost grows with the product of their lengths: a failing comparison of a
// few megabytes then takes minutes and gigabytes. These checks say instead how long each
// side is and where they first differ, with a short excerpt of both from there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace platform::testing {

namespace detail {

// Up to 24 bytes from `from`, quoted, with every byte outside printable ASCII as \xNN.
inline std::string excerpt(std::span<const char> bytes, std::size_t from) {
  constexpr std::size_t Length = 24;
  std::string text = "\"";
  for (std::size_t i = from; i < bytes.size() && i < from + Length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  text += '"';
  if (from + Length < bytes.size()) text += "...";
  return text;
}

// The value at `from`, or that there is none.
template <typename T>
std::string excerpt(std::span<const T> values, std::size_t from) {
  if (from >= values.size()) return "(the end)";
  std::ostringstream text;
  text << +values[from];
  return text.str();
}

template <typename T>
::testing::AssertionResult sameContents(std::span<const T> got, std::span<const T> want,
                                        const char* unit, const char* position) {
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin());
  if (at == got.size() && at == want.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << got.size() << " " << unit << ", want " << want.size() << "; first difference at "
         << position << " " << at << ": " << excerpt(got, at) << ", want " << excerpt(want, at);
}

}  // namespace detail

// got and want hold the same bytes. Use as EXPECT_TRUE(sameBytes(got, want)).
inline ::testing::AssertionResult sameBytes(std::string_view got, std::string_view want) {
  return detail::sameContents<char>(got, want, "bytes", "offset");
}

// got and want hold the same values in the same order.
template <typename T>
::testing::AssertionResult sameValues(const std::vector<T>& got, const std::vector<T>& want) {
  return detail::sameContents<T>(got, want, "values", "index");
}

}  // namespace platform::testing
