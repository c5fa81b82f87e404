#include "platform/convert.h"

#include <string>

#include "platform/errors.h"

namespace platform {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// A message quotes at most this many characters of the text, so that a long paste still
// gives a report that fits the screen.
constexpr int MostQuotedCharacters = 40;

bool startsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xc0) != 0x80;  // not a UTF-8 continuation byte
}

// A NUL would end the message where the report reads it as a C string: it is shown as the
// symbol for NUL instead, so the player sees that one was there.
constexpr const char* NulMark = "␀";

// text with every NUL shown as NulMark.
std::string visible(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    if (c == '\0')
      shown += NulMark;
    else
      shown += c;
  }
  return shown;
}

// text in «», cut after its first MostQuotedCharacters characters with an ellipsis.
std::string quoted(std::string_view text) {
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!startsCharacter(text[i])) continue;
    if (characters == MostQuotedCharacters) return "«" + visible(text.substr(0, i)) + "…»";
    ++characters;
  }
  return "«" + visible(text) + "»";
}

[[noreturn]] void notAnInteger(std::string_view text) {
  throw ConvertError(quoted(text) + " не является целым числом");
}

}  // namespace

std::int32_t strToInt(std::string_view text) {
  std::string_view rest = text;
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) notAnInteger(text);
  // The magnitude is gathered in 64 bits and checked digit by digit, so it cannot overflow.
  const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : INT32_MAX;
  std::int64_t magnitude = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') notAnInteger(text);
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) notAnInteger(text);
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace platform
