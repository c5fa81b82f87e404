#include "report/windows1251.h"

#include <array>
#include <cstdint>

namespace report {

namespace {

// The code points of bytes 0x80 to 0xBF; 0 where the code page has no character (0x98).
// Bytes 0xC0 to 0xFF are the Cyrillic letters U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> UpperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr char32_t CyrillicA = 0x0410;
constexpr char32_t CyrillicYa = 0x044F;

std::uint8_t byteAt(std::string_view text, std::size_t index) {
  return static_cast<std::uint8_t>(text[index]);
}

// Decodes the UTF-8 character at text[index], advancing index past it. Returns the code
// point, or nothing valid (index then past the maximal invalid part, at least one byte).
bool decodeNext(std::string_view text, std::size_t& index, char32_t& codePoint) {
  const std::uint8_t lead = byteAt(text, index++);
  int continuations = 0;
  // The allowed range of the second byte rules out overlong forms, surrogates and code
  // points beyond U+10FFFF.
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead < 0x80) {
    codePoint = lead;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return false;
  }
  for (int i = 0; i < continuations; ++i, low = 0x80, high = 0xBF) {
    if (index >= text.size()) return false;
    const std::uint8_t next = byteAt(text, index);
    if (next < low || next > high) return false;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
    ++index;
  }
  return true;
}

}  // namespace

char windows1251Byte(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  if (codePoint >= CyrillicA && codePoint <= CyrillicYa)
    return static_cast<char>(0xC0 + (codePoint - CyrillicA));
  for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
    if (UpperHalf[i] != 0 && UpperHalf[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return UnmappedCharacter;
}

std::size_t convertToWindows1251(std::string_view utf8, char* out) {
  std::size_t written = 0;
  std::size_t index = 0;
  while (index < utf8.size()) {
    if (byteAt(utf8, index) < 0x80) {  // the common case: ASCII passes as it is
      out[written++] = utf8[index++];
      continue;
    }
    char32_t codePoint = 0;
    out[written++] =
        decodeNext(utf8, index, codePoint) ? windows1251Byte(codePoint) : UnmappedCharacter;
  }
  return written;
}

std::string toWindows1251(std::string_view utf8) {
  std::string converted(utf8.size(), '\0');
  converted.resize(convertToWindows1251(utf8, converted.data()));
  return converted;
}

}  // namespace report
