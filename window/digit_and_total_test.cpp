/*
 * Checks the two helpers by worked values: the digit is the low 8 bits of the field's 32-bit
 * integer, and the running total wraps modulo 2^32.
 */
#include "window/digit_and_total.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace {

using window::addGameLoss;
using window::digitFromField;

TEST(DigitFromField, IsTheLowEightBitsOfTheFieldsInteger) {
  EXPECT_EQ(digitFromField("7"), 7);
  EXPECT_EQ(digitFromField("263"), 7);
  EXPECT_EQ(digitFromField("-249"), 7);
  EXPECT_EQ(digitFromField(" +5 "), 5);
  EXPECT_EQ(digitFromField("-1"), 255);
  // 2147483647 is 0x7FFFFFFF, whose low byte is 0xFF, that is 255.
  EXPECT_EQ(digitFromField("2147483647"), 255);
  EXPECT_EQ(digitFromField("-2147483648"), 0);
}

TEST(DigitFromField, RaisesAConversionErrorForTextThatIsNoInteger) {
  // "2147483648" is one past the 32-bit maximum, so it fails just as text with no digits does.
  for (const char* text : {"", "abc", "7a", "0x7", "７", "2147483648"})
    EXPECT_THROW(digitFromField(text), platform::ConvertError) << text;
}

TEST(AddGameLoss, AddsTheStakeLessTheCoinsLeft) {
  EXPECT_EQ(addGameLoss(0, 10, 0), 10);
  EXPECT_EQ(addGameLoss(-40, 100, 0), 60);
  EXPECT_EQ(addGameLoss(5, 10, 147250), 5 + 10 - 147250);
}

TEST(AddGameLoss, WrapsAtTheEndsOfThe32BitRangeAsThe32BitFileDoes) {
  EXPECT_EQ(addGameLoss(INT32_MAX, 10, 0), INT32_MIN + 9);
  EXPECT_EQ(addGameLoss(INT32_MIN, 10, 2'000'000'000), 147483658);  // -4147483638 + 2^32
  // INT32_MIN + 0 - INT32_MAX is -4294967295, and adding 2^32 gives 1.
  EXPECT_EQ(addGameLoss(INT32_MIN, 0, INT32_MAX), 1);
}

}  // namespace
