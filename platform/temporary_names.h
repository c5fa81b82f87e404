// The names createTemporaryBeside gives, on every system: the target's name, ".tmp.", the
// id of the process that made the file and a counter, so that a file left behind by a
// process that no longer runs can be told apart from one still in use.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

inline std::string temporaryPrefix(const std::string& target) {
  return target + ".tmp.";
}

// The id of the process that made the temporary file of that name, or 0 when the name is
// not one of a temporary file beginning with prefix.
inline unsigned long makerOf(const std::string& name, const std::string& prefix) {
  const auto allDigits = [](std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string_view rest = std::string_view(name).substr(prefix.size());
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos || !allDigits(rest.substr(0, dot)) ||
      !allDigits(rest.substr(dot + 1)))
    return 0;
  return std::stoul(std::string(rest.substr(0, dot)));
}

}  // namespace platform
