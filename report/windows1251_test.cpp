/*
 * Checks the Windows-1251 conversion three ways. Each upper-half byte is decoded by the platform's
 * own converter (iconv on POSIX, MultiByteToWideChar on Windows) and must come back as the same
 * byte. The report's Russian texts must match fixed byte strings. A table of unmapped and invalid
 * inputs must each give question marks. Control characters and NUL pass through unchanged, and
 * 20000 random inputs must never grow past their length.
 */
#include "report/windows1251.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

using report::toWindows1251;

// The system's own converter, as an independent account of the code page: the C library's
// on POSIX, the code page 1251 of Windows there. Empty where the byte has no character.
#ifdef _WIN32
std::string decodedByCLibrary(char byte) {
  wchar_t wide[2];
  const int length = ::MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &byte, 1, wide, 2);
  // Windows may hand back the unassigned byte 0x98 as the control code of the same value, so that
  // result counts as no character, as iconv's failure does.
  if (length != 1 || (byte == '\x98' && wide[0] == 0x98)) return {};
  char out[8];
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, 1, out, sizeof out, nullptr, nullptr);
  // A conversion that fails returns 0, which yields an empty string, so the byte is skipped.
  return std::string(out, static_cast<std::size_t>(bytes));
}
#else
std::string decodedByCLibrary(char byte) {
  iconv_t converter = iconv_open("UTF-8", "CP1251");
  // Without a CP1251 converter every byte comes back empty, so checked stays 0 and the test below
  // is skipped.
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  char in[1] = {byte};
  char out[8];
  char* inPointer = in;
  char* outPointer = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  // iconv returns (size_t)-1 when the byte cannot be converted, which is the case for a byte that
  // has no character in the code page.
  std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return {};
  // iconv has moved outPointer past the bytes it wrote, so out up to outPointer is exactly the
  // UTF-8 of the character.
  return std::string(out, outPointer);
}
#endif

TEST(Windows1251, EveryCharacterOfTheUpperHalfBecomesItsByte) {
  int checked = 0;
  for (int code = 0x80; code <= 0xFF; ++code) {
    const char byte = static_cast<char>(code);
    const std::string utf8 = decodedByCLibrary(byte);
    if (utf8.empty()) continue;  // 0x98 has no character
    EXPECT_EQ(toWindows1251(utf8), std::string(1, byte)) << "byte 0x" << std::hex << code;
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "the C library has no CP1251 converter";
  // The range 0x80 to 0xFF holds 128 bytes, and only 0x98 is skipped, which leaves 127.
  EXPECT_EQ(checked, 127);
}

TEST(Windows1251, RussianTextsOfTheReportByteForByte) {
  EXPECT_EQ(toWindows1251("Ход игры записан в файл Zorbent.txt"),
            "\xD5\xEE\xE4 \xE8\xE3\xF0\xFB \xE7\xE0\xEF\xE8\xF1\xE0\xED \xE2 \xF4\xE0\xE9\xEB "
            "Zorbent.txt");
  EXPECT_EQ(toWindows1251("Вы проиграли все свои 10 монет\rЧисло сделанных ходов равно:  10"),
            "\xC2\xFB \xEF\xF0\xEE\xE8\xE3\xF0\xE0\xEB\xE8 \xE2\xF1\xE5 \xF1\xE2\xEE\xE8 10 "
            "\xEC\xEE\xED\xE5\xF2\r\xD7\xE8\xF1\xEB\xEE \xF1\xE4\xE5\xEB\xE0\xED\xED\xFB\xF5 "
            "\xF5\xEE\xE4\xEE\xE2 \xF0\xE0\xE2\xED\xEE:  10");
  EXPECT_EQ(toWindows1251("Ёё №"), "\xA8\xB8 \xB9");
}

struct Case {
  const char* name;
  std::string utf8;
  std::string expected;

  // Makes gtest print only the case's name, not the raw bytes of its strings.
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class Unmapped : public testing::TestWithParam<Case> {};

TEST_P(Unmapped, BecomesOneQuestionMarkEach) {
  EXPECT_EQ(toWindows1251(GetParam().utf8), GetParam().expected);
}

// The lambda makes each case's name the suffix of its test name, so the names must stay unique
// identifiers. A sequence cut off early gives one mark for its bytes, as in CutOffBeforeAscii
// where two bytes give one "?". Overlong, surrogate and beyond-Unicode sequences give one mark per
// byte. The literal there is split so that the hex escape cannot take in the "A".
INSTANTIATE_TEST_SUITE_P(Characters, Unmapped,
                         testing::Values(Case{"LatinWithDiaeresis", "K\xC3\xA4se", "K?se"},
                                         Case{"Chinese", "\xE4\xB8\xAD!", "?!"},
                                         Case{"EmojiOutsideTheBasicPlane", "a\xF0\x9F\x98\x80z",
                                              "a?z"},
                                         Case{"StrayContinuation", "\x80\xBF", "??"},
                                         Case{"CutOffAtTheEnd", "ok\xD0", "ok?"},
                                         Case{"CutOffBeforeAscii",
                                              "\xE2\x82"
                                              "A",
                                              "?A"},
                                         Case{"Overlong", "\xC0\xAF\xE0\x80\x80", "?????"},
                                         Case{"Surrogate", "\xED\xA0\x80", "???"},
                                         Case{"BeyondUnicode", "\xF4\x90\x80\x80", "????"},
                                         Case{"NeverUsedBytes", "\xF8\xFF", "??"}),
                         [](const auto& info) { return info.param.name; });

TEST(Windows1251, ControlCharactersAndNulPassAsTheyAre) {
  // The length 9 is passed so that the NUL and the "e" after it stay in the string; the
  // constructor from a plain const char* would stop at the NUL.
  const std::string text("a\rb\nc\td\0e", 9);
  EXPECT_EQ(toWindows1251(text), text);
}

// Random bytes are mostly invalid UTF-8: the conversion must stay within the input's length.
TEST(Windows1251, ArbitraryBytesNeverGrowTheText) {
  // A fixed seed makes every run test the same inputs.
  std::mt19937 random(1251);
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 11, so the empty input is covered too.
    std::string bytes(random() % 12, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() % 256);
    // The output is sized to the input's length, which is what convertToWindows1251 requires.
    std::string out(bytes.size(), '\0');
    ASSERT_LE(report::convertToWindows1251(bytes, out.data()), bytes.size());
  }
}

}  // namespace
