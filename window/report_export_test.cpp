/*
 * Tests formatMoveLine and writeReport. writeReport turns two texts and the four-byte records of
 * "Success" into "Zorbent.txt": the texts first, then one "K=… Z=…" line per record, then two
 * empty lines. Each case runs in a scratch directory and compares the report's bytes exactly.
 */
#include "window/report_export.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/scratch_directory.h"

namespace {

using platform::readBytes;
using platform::writeBytes;

// Each value becomes four bytes, lowest first, in two's complement. For example, 19 gives 0x13 0 0
// 0 and -1 gives four 0xff bytes.
std::string records(std::initializer_list<std::int32_t> values) {
  std::string bytes;
  for (std::int32_t value : values) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((u >> shift) & 0xff);
  }
  return bytes;
}

TEST(FormatMoveLine, WritesKAndZInPlainDecimalWithTwoSpacesBeforeZ) {
  char line[window::MoveLineMaxBytes];
  EXPECT_EQ(std::string(line, window::formatMoveLine(1, 19, line)), "K=1  Z=19");
  // The widest values. The int32 minimum is written as -2147483647 - 1 because the literal
  // 2147483648 is not an int. The longest line must still fit MoveLineMaxBytes.
  EXPECT_EQ(std::string(line, window::formatMoveLine(10000000, -2147483647 - 1, line)),
            "K=10000000  Z=-2147483648");
}

class WriteReport : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_F(WriteReport, WritesTheTextsInWindows1251TheMoveLinesAndTwoEmptyLines) {
  writeBytes("Success", records({19, 18, 0}));
  // K numbers the records from 1 and Z is each record's value. Texts and lines end in CR LF, while
  // the CR inside the first text stays as it is.
  window::writeReport("Вы\rпроиграли", "ё", platform::defaultFileSystem());
  EXPECT_EQ(readBytes("Zorbent.txt"),
            "\xc2\xfb\r\xef\xf0\xee\xe8\xe3\xf0\xe0\xeb\xe8\r\n\xb8\r\n"
            "K=1  Z=19\r\nK=2  Z=18\r\nK=3  Z=0\r\n\r\n\r\n");
}

TEST_F(WriteReport, ATrailingPartOfARecordIsNoLine) {
  // Two stray bytes after the only whole record are dropped, so the report lists one move.
  writeBytes("Success", records({7}) + "xy");
  window::writeReport("", "");
  EXPECT_EQ(readBytes("Zorbent.txt"), "\r\n\r\nK=1  Z=7\r\n\r\n\r\n");
}

// When the log is missing, the earlier report is still emptied, and the raised error names the log
// rather than the report.
TEST_F(WriteReport, AMissingLogLeavesTheReportEmptyAndRaisesNamingTheLog) {
  writeBytes("Zorbent.txt", "an earlier report");
  try {
    window::writeReport("a", "b");
    ADD_FAILURE() << "no error";
  } catch (const platform::InOutError& error) {
    EXPECT_EQ(error.fileName(), "Success");
  }
  EXPECT_EQ(readBytes("Zorbent.txt"), "");
}

}  // namespace
