/*
 * Checks sameBytes and sameValues, which return a gtest AssertionResult. When the contents are
 * alike it is a success with an empty message. Otherwise it is a one-line message giving both
 * sizes, the first offset or index where they differ, and a short excerpt of each side from that
 * point. The parameterised cases pin the exact byte message, and the plain tests cover a large
 * input and vectors of ints.
 */
#include "platform/testing/same_contents.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::sameBytes;
using platform::testing::sameValues;

// One row of the table; name becomes the test's suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct BytesCase {
  const char* name;
  std::string got;
  std::string want;
  const char* message;  // "" when alike
};

class SameBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(SameBytes, NamesTheSizesAndTheFirstDifferingOffset) {
  const BytesCase& c = GetParam();
  const testing::AssertionResult result = sameBytes(c.got, c.want);
  // The result must be a success exactly when the expected message is empty.
  EXPECT_EQ(static_cast<bool>(result), *c.message == '\0');
  EXPECT_EQ(std::string(result.message()), c.message);
}

// The last case shows the excerpt cut after 24 bytes and followed by "...", with bytes outside
// printable ASCII written as \xHH. "Shorter" shows a side that has run out as an empty excerpt.
INSTANTIATE_TEST_SUITE_P(
    Contents, SameBytes,
    testing::Values(
        BytesCase{"Alike", "K=1  Z=9\r\n", "K=1  Z=9\r\n", ""},
        BytesCase{"OneByteDiffers", "K=1  Z=9\r\n", "K=1  Z=8\r\n",
                  "10 bytes, want 10; first difference at offset 7: \"9\\x0D\\x0A\", want "
                  "\"8\\x0D\\x0A\""},
        BytesCase{"Shorter", "ab", "abc",
                  "2 bytes, want 3; first difference at offset 2: \"\", want \"c\""},
        BytesCase{"LongerAndCutToAnExcerpt", std::string(10, 'x') + std::string(30, '\xC0'),
                  std::string(10, 'x'),
                  "40 bytes, want 10; first difference at offset 10: "
                  "\"\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0"
                  "\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\\xC0\"..., want \"\""}),
    [](const auto& info) { return info.param.name; });

// A mismatch deep in megabytes is found and told in a line, not printed whole.
TEST(SameContents, AMismatchInMegabytesIsToldInOneLine) {
  std::string want(8'000'000, 'z');
  std::string got = want;
  got[7'654'321] = 'y';
  const testing::AssertionResult result = sameBytes(got, want);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("offset 7654321: \"y"), std::string::npos)
      << result.message();
  EXPECT_LT(std::string(result.message()).size(), 200u);
}

TEST(SameContents, ValuesAreToldByIndex) {
  EXPECT_TRUE(sameValues(std::vector<int>{1, 2, 3}, std::vector<int>{1, 2, 3}));
  // The sizes differ, yet the first difference is still found at index 1 inside the shorter
  // vector, and elements are printed as numbers.
  EXPECT_EQ(std::string(sameValues(std::vector<int>{1, 2, 3}, std::vector<int>{1, -2}).message()),
            "3 values, want 2; first difference at index 1: 2, want -2");
}

}  // namespace
