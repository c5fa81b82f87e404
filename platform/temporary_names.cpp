/*
 * Builds and parses temporary names, target.tmp.process.count, so a found name yields the process
 * that made it.
 */
#include "platform/temporary_names.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// At most 9 digits, so stoull below never meets a number too large for it, and a non-empty run of
// digits never makes it throw.
bool allDigits(std::string_view text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string temporaryPrefix(const std::string& target) {
  return target + ".tmp.";
}

std::string temporaryName(const std::string& target, std::uint64_t process, unsigned count) {
  return temporaryPrefix(target) + std::to_string(process) + "." + std::to_string(count);
}

// For prefix "save.tmp." and name "save.tmp.1234.7" this returns 1234; "save.tmp.1234" or
// "save.tmp.12a.7" give 0.
std::uint64_t makerOfTemporary(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string_view rest = std::string_view(name).substr(prefix.size());
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos || !allDigits(rest.substr(0, dot)) ||
      !allDigits(rest.substr(dot + 1)))
    return 0;
  return std::stoull(std::string(rest.substr(0, dot)));
}

}  // namespace platform
