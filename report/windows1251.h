// UTF-8 text to the Windows-1251 code page, the code page of the program's text files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace report {

// The byte written for a character that Windows-1251 lacks, and for bytes that are not
// valid UTF-8.
inline constexpr char UnmappedCharacter = '?';

// The Windows-1251 byte for a Unicode code point, or UnmappedCharacter.
char windows1251Byte(char32_t codePoint);

// Converts utf8 and writes the bytes to out, returning how many it wrote. Every character
// becomes one byte, and every maximal invalid part of the UTF-8 (a stray continuation
// byte, a cut-off, overlong or surrogate sequence) one UnmappedCharacter, so it never
// writes more than utf8.size() bytes. REQUIRES: out has room for utf8.size() bytes.
std::size_t convertToWindows1251(std::string_view utf8, char* out);

// The same into a new string.
std::string toWindows1251(std::string_view utf8);

}  // namespace report
