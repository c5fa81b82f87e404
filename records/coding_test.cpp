/*
 * Checks that each value encodes to the given little-endian bytes and that those bytes decode back
 * to the value. The cases are zero, one, negatives, a mixed pattern and both int32 limits.
 */
#include "records/coding.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Encoding {
  std::int32_t value;
  std::string bytes;

  // Prints only the value, so failure messages show the number rather than the raw bytes.
  friend void PrintTo(const Encoding& e, std::ostream* out) { *out << e.value; }
};

class Fixed32 : public testing::TestWithParam<Encoding> {};

TEST_P(Fixed32, EncodesLowByteFirstAndDecodesBack) {
  const Encoding& expected = GetParam();
  char bytes[records::RecordSize];
  records::encodeFixed32(bytes, expected.value);
  EXPECT_EQ(std::string(bytes, sizeof bytes), expected.bytes);
  EXPECT_EQ(records::decodeFixed32(expected.bytes.data()), expected.value);
}

// Byte strings holding a zero are built with an explicit length of 4, since a plain string literal
// would stop at the first zero. For example, -40 is 2^32 - 40 = 0xFFFFFFD8, giving D8 FF FF FF.
INSTANTIATE_TEST_SUITE_P(Values, Fixed32,
                         testing::Values(Encoding{0, std::string(4, '\0')},
                                         Encoding{1, std::string("\x01\0\0\0", 4)},
                                         Encoding{-1, "\xFF\xFF\xFF\xFF"},
                                         Encoding{-40, "\xD8\xFF\xFF\xFF"},
                                         Encoding{0x01020304, "\x04\x03\x02\x01"},
                                         Encoding{INT32_MAX, "\xFF\xFF\xFF\x7F"},
                                         Encoding{INT32_MIN, std::string("\0\0\0\x80", 4)}));

}  // namespace
