/*
 * Tests strToInt in two tables. One holds short texts that either convert to a value or must raise
 * a ConvertError whose message quotes the whole text in «». The other holds long or unusual texts
 * whose full error message is compared, to check that the quote is cut after forty characters and
 * that NULs are shown.
 */
#include "platform/convert.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace {

struct ConvertCase {
  const char* text;
  std::optional<std::int32_t> value;  // nothing: a conversion error
};

class StrToInt : public testing::TestWithParam<ConvertCase> {};

// Each case either converts or raises. A conversion that should have failed is reported through
// ADD_FAILURE, since no exception reaches the catch.
TEST_P(StrToInt, ConvertsOrRaises) {
  const ConvertCase& c = GetParam();
  if (c.value) {
    EXPECT_EQ(platform::strToInt(c.text), *c.value) << '"' << c.text << '"';
  } else {
    try {
      platform::strToInt(c.text);
      ADD_FAILURE() << '"' << c.text << "\" converted";
    } catch (const platform::ConvertError& error) {
      // Every failing text here is short, holds no NUL and so is quoted whole; "１" therefore
      // appears in the message byte for byte.
      EXPECT_NE(std::string(error.what()).find(std::string("«") + c.text + "»"), std::string::npos)
          << "the message quotes the text: " << error.what();
    }
  }
}

// "-2147483648" passes only because the negative limit is one larger than INT32_MAX. The
// 23-character zero-padded 42 passes because the check is on the magnitude, not the digit count.
// "\n" is not a blank, so "7\n" fails.
INSTANTIATE_TEST_SUITE_P(
    FieldTexts, StrToInt,
    testing::Values(ConvertCase{"7", 7}, ConvertCase{"0", 0}, ConvertCase{"007", 7},
                    ConvertCase{" 7", 7}, ConvertCase{"7 ", 7}, ConvertCase{"\t7\t", 7},
                    ConvertCase{"+7", 7}, ConvertCase{"-249", -249}, ConvertCase{"263", 263},
                    ConvertCase{"2147483647", 2147483647}, ConvertCase{"-2147483648", INT32_MIN},
                    ConvertCase{"00000000000000000000042", 42}, ConvertCase{"", std::nullopt},
                    ConvertCase{" ", std::nullopt}, ConvertCase{"+", std::nullopt},
                    ConvertCase{"-", std::nullopt}, ConvertCase{"2147483648", std::nullopt},
                    ConvertCase{"-2147483649", std::nullopt},
                    ConvertCase{"99999999999999999999", std::nullopt},
                    ConvertCase{"abc", std::nullopt}, ConvertCase{"0x7", std::nullopt},
                    ConvertCase{"$7", std::nullopt}, ConvertCase{"7a", std::nullopt},
                    ConvertCase{"7 7", std::nullopt}, ConvertCase{"+-7", std::nullopt},
                    ConvertCase{"１", std::nullopt}, ConvertCase{"７", std::nullopt},
                    ConvertCase{"7\n", std::nullopt}, ConvertCase{"1e3", std::nullopt},
                    ConvertCase{"7.0", std::nullopt}));

struct QuoteCase {
  const char* name;
  std::string text;
  std::string quote;

  // gtest prints this name for a case instead of its text, which for LongPaste runs to 47000
  // characters.
  friend void PrintTo(const QuoteCase& c, std::ostream* out) { *out << c.name; }
};

class LongText : public testing::TestWithParam<QuoteCase> {};

TEST_P(LongText, IsQuotedByItsFirstFortyCharacters) {
  const QuoteCase& c = GetParam();
  try {
    platform::strToInt(c.text);
    ADD_FAILURE() << "converted";
  } catch (const platform::ConvertError& error) {
    EXPECT_EQ(error.what(), c.quote + " не является целым числом");
  }
}

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The first characters of a paste of words.
std::string words(std::size_t characters) {
  // For 41 characters, nine copies of "word " give 45 characters, cut to 41.
  return repeated("word ", characters / 5 + 1).substr(0, characters);
}

// Forty characters are quoted whole. From forty-one on, only the first forty are kept, followed by
// "…". "ж" is two bytes and "😀" four, so a byte count would cut them elsewhere. The Nul text is
// built with an explicit length of 3, because as a C string it would end after "7".
INSTANTIATE_TEST_SUITE_P(
    Quotes, LongText,
    testing::Values(QuoteCase{"FortyCharacters", words(40), "«" + words(40) + "»"},
                    QuoteCase{"FortyOne", words(41), "«" + words(40) + "…»"},
                    QuoteCase{"LongPaste", words(47000), "«" + words(40) + "…»"},
                    // Two and four bytes each: the cut counts characters, splitting none.
                    QuoteCase{"Cyrillic", repeated("ж", 41), "«" + repeated("ж", 40) + "…»"},
                    QuoteCase{"FourBytes", repeated("😀", 45), "«" + repeated("😀", 40) + "…»"},
                    // A NUL would end the message where it is read as a C string.
                    QuoteCase{"Nul",
                              std::string("7\0"
                                          "8",
                                          3),
                              "«7␀8»"},
                    QuoteCase{"Nuls", std::string(41, '\0'), "«" + repeated("␀", 40) + "…»"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
