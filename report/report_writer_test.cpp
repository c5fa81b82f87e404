#include "report/report_writer.h"
#include "report/move_lines.h"

#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "platform/testing/gone_process.h"
#ifndef _WIN32
#include "platform/testing/file_size_limit.h"
#include "platform/testing/unprivileged.h"
#endif
#include "platform/testing/same_contents.h"
#include "platform/testing/scratch_directory.h"
#include "records/coding.h"
#include "records/move_log_reader.h"
#include "records/testing/record_bytes.h"

namespace {

using platform::readBytes;
using platform::writeBytes;
using platform::testing::sameBytes;

using records::recordBytes;

TEST(FormatMoveLine, WritesKAndZInPlainDecimalWithTwoSpacesBeforeZAndCrLf) {
  char line[report::MoveLineMaxBytes];
  report::MoveLineFormatter lines;
  EXPECT_EQ(std::string(line, lines.formatNext(19, line)), "K=1  Z=19\r\n");
  for (int k = 2; k < 10000000; ++k) lines.formatNext(0, line);
  EXPECT_EQ(std::string(line, lines.formatNext(-2147483647 - 1, line)),
            "K=10000000  Z=-2147483648\r\n");
}

// k is counted up digit by digit in one word while it has eight digits or fewer, and the
// line changes length where k gains a digit.
TEST(FormatMoveLine, CountsKOnAcrossEveryChangeOfLength) {
  for (std::uint64_t lastK :
       {std::uint64_t{0}, std::uint64_t{8}, std::uint64_t{98}, std::uint64_t{1'099},
        std::uint64_t{99'999'990}, std::uint64_t{999'999'990},
        std::uint64_t{9'999'999'999'999'999'990u}, std::uint64_t{18'446'744'073'709'551'600u}}) {
    report::MoveLineFormatter lines(lastK);
    for (std::uint64_t k = lastK + 1; k <= lastK + 10; ++k) {
      char line[report::MoveLineMaxBytes];
      const std::size_t length = lines.formatNext(7, line);
      ASSERT_EQ(std::string(line, length), "K=" + std::to_string(k) + "  Z=7\r\n") << lastK;
    }
  }
}

// Every length of the eight-digits-at-once path and both sides of each of its limits.
TEST(WriteDecimal, GivesWhatToCharsGives) {
  std::vector<std::int32_t> values = {0,          1,         9,
                                      10,         99,        100,
                                      101,        999,       1000,
                                      9999,       10000,     10001,
                                      99999,      100000,    999999,
                                      1000000,    9999999,   10000000,
                                      99999999,   100000000, 100000001,
                                      2147483647, -1,        -9,
                                      -10,        -99999999, -2147483647 - 1};
  for (std::uint32_t x = 12345; values.size() < 2'000'000;) {
    x = x * 134775813u + 1;
    values.push_back(static_cast<std::int32_t>(x >> (x % 32)));
  }
  for (std::int32_t value : values) {
    char out[20];
    char* end = report::writeDecimal(value, out);
    ASSERT_EQ(std::string(out, end), std::to_string(value)) << value;
  }
}

class WriteReport : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_F(WriteReport, WritesTheTextsInWindows1251TheMoveLinesAndTwoEmptyLines) {
  writeBytes("Success", recordBytes({19, 18, 0}));
  report::writeReport("Вы\rпроиграли", "ё", platform::defaultFileSystem());
  EXPECT_EQ(readBytes("Zorbent.txt"),
            "\xc2\xfb\r\xef\xf0\xee\xe8\xe3\xf0\xe0\xeb\xe8\r\n\xb8\r\n"
            "K=1  Z=19\r\nK=2  Z=18\r\nK=3  Z=0\r\n\r\n\r\n");
}

TEST_F(WriteReport, ATrailingPartOfARecordIsNoLine) {
  writeBytes("Success", recordBytes({7}) + "xy");
  report::writeReport("", "", platform::defaultFileSystem());
  EXPECT_EQ(readBytes("Zorbent.txt"), "\r\n\r\nK=1  Z=7\r\n\r\n\r\n");
}

// The lines a report holds for records of values first, first + 1, ...
std::string moveLines(std::int32_t count, std::int32_t first) {
  std::string lines;
  for (std::int32_t k = 1; k <= count; ++k)
    lines += "K=" + std::to_string(k) + "  Z=" + std::to_string(first + k - 1) + "\r\n";
  return lines;
}

std::string countingLog(std::int32_t count, std::int32_t first) {
  std::string bytes;
  for (std::int32_t k = 0; k < count; ++k) bytes += recordBytes({first + k});
  return bytes;
}

TEST_F(WriteReport, ALongLogGivesEveryLineInOrder) {
  // More than one piece of lines and of records, and k passes from one to seven digits.
  constexpr std::int32_t Count = 1'000'001;
  writeBytes("Success", countingLog(Count, -1000));
  report::writeReport("a", "b", platform::defaultFileSystem());
  EXPECT_TRUE(
      sameBytes(readBytes("Zorbent.txt"), "a\r\nb\r\n" + moveLines(Count, -1000) + "\r\n\r\n"));
}

TEST_F(WriteReport, ReadsCutShortInsideARecordLoseNothing) {
  writeBytes("Success", countingLog(1000, 5));
  platform::FaultInjectingFileSystem files{platform::defaultFileSystem()};
  files.inject({.step = platform::FaultInjectingFileSystem::Step::Read,
                .reason = std::nullopt,
                .lasting = true,
                .passBytes = 3});
  report::writeReport("", "", files);
  EXPECT_TRUE(sameBytes(readBytes("Zorbent.txt"), "\r\n\r\n" + moveLines(1000, 5) + "\r\n\r\n"));
}

// The report is whole or not there: whatever stops the export (a read of the log that
// fails, a log that is missing, a full disk, no memory), the earlier report stays byte for
// byte and no new file is left beside it.
struct ReportFailure {
  const char* name;
  std::optional<std::string> log;  // none: no log
  std::optional<platform::FaultInjectingFileSystem::Fault> fault;
  const char* file;  // the file the error names
  bool outOfMemory = false;

  friend void PrintTo(const ReportFailure& c, std::ostream* out) { *out << c.name; }
};

using Step = platform::FaultInjectingFileSystem::Step;
using Fault = platform::FaultInjectingFileSystem::Fault;

class FailedReport : public WriteReport, public testing::WithParamInterface<ReportFailure> {};

TEST_P(FailedReport, LeavesTheEarlierReportWholeAndNoNewFile) {
  const ReportFailure& c = GetParam();
  const std::string earlier = "an earlier report\r\n";
  writeBytes("Zorbent.txt", earlier);
  if (c.log) writeBytes("Success", *c.log);
  platform::FaultInjectingFileSystem files{platform::defaultFileSystem()};
  if (c.fault) files.inject(*c.fault);
  bool inPlace = false;
  try {
    report::writeReport("a", "b", files, {.textsWritten = {}, .inPlace = [&] { inPlace = true; }});
    ADD_FAILURE() << "no error";
  } catch (const platform::InOutError& error) {
    EXPECT_FALSE(c.outOfMemory) << error.what();
    EXPECT_EQ(error.fileName(), c.file);
  } catch (const std::bad_alloc&) {
    EXPECT_TRUE(c.outOfMemory);
  }
  EXPECT_FALSE(inPlace) << "reported as in place";
  EXPECT_EQ(readBytes("Zorbent.txt"), earlier);
  std::vector<std::string> want{"Zorbent.txt"};
  if (c.log) want.insert(want.begin(), "Success");
  EXPECT_EQ(directory_.entries(), want) << "a new file is left";
}

const std::string LongLog = countingLog(300'000, 0);

#ifndef _WIN32  // a tmpfs of its own, a file-size limit and fork are POSIX's
// Real faults, each in a child process: a small disk of its own (a tmpfs in a private mount
// namespace, which needs root) and a file-size limit. A report of some 5 MB fits neither:
// the export fails naming it, the earlier report stays byte for byte, and no new file is
// left beside it.
struct RealFault {
  const char* name;
  bool (*makeDisk)();  // makes the directory "disk"; false when it cannot here
  platform::FileError reason;
  bool limitSize;

  friend void PrintTo(const RealFault& c, std::ostream* out) { *out << c.name; }
};

bool smallTmpfs() {
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         std::filesystem::create_directory("disk") &&
         ::mount("game110", "disk", "tmpfs", 0, "size=256k") == 0;
}

bool plainDirectory() {
  return std::filesystem::create_directory("disk");
}

class RealFaultReport : public WriteReport, public testing::WithParamInterface<RealFault> {};

TEST_P(RealFaultReport, LeavesTheEarlierReportWholeAndNoNewFile) {
  const RealFault& c = GetParam();
  if (c.makeDisk == smallTmpfs && ::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  enum Status { Kept = 0, NoDisk, Written, WrongError, Changed, LeftFiles };
  const std::string earlier = "an earlier report\r\n";
  writeBytes("Success", countingLog(300'000, 0));
  const int status = platform::statusOfChild([&] {
    if (!c.makeDisk()) return int{NoDisk};
    writeBytes("disk/Zorbent.txt", earlier);
    std::optional<platform::FileSizeLimit> limit;
    if (c.limitSize) limit.emplace(1 << 20);
    try {
      report::writeReport("a", "b", platform::defaultFileSystem(), {}, "disk/Zorbent.txt");
      return int{Written};
    } catch (const platform::InOutError& error) {
      if (error.reason() != c.reason || error.fileName() != "disk/Zorbent.txt")
        return int{WrongError};
    }
    limit.reset();
    if (readBytes("disk/Zorbent.txt") != earlier) return int{Changed};
    const auto left = std::distance(std::filesystem::directory_iterator("disk"), {});
    return left == 1 ? int{Kept} : int{LeftFiles};
  });
  if (status == NoDisk) GTEST_SKIP() << "no disk of its own here";
  EXPECT_EQ(status, Kept);
}

INSTANTIATE_TEST_SUITE_P(Disks, RealFaultReport,
                         testing::Values(RealFault{"SmallTmpfs", smallTmpfs,
                                                   platform::FileError::NoRoom, false},
                                         RealFault{"FileSizeLimit", plainDirectory,
                                                   platform::FileError::FileTooLarge, true}),
                         [](const auto& info) { return info.param.name; });
#endif

// An export killed halfway leaves its new file; the next export removes it, whole or not.
TEST_F(WriteReport, TheNextExportRemovesTheFileOfAnExportKilledHalfway) {
  const unsigned long gone = platform::goneProcessId();
  ASSERT_NE(gone, 0u);
  const std::string left = "Zorbent.txt.tmp." + std::to_string(gone) + ".0";
  writeBytes(left, "a report cut short");
  writeBytes("Success", recordBytes({9}));
  report::writeReport("a", "b", platform::defaultFileSystem());
  EXPECT_EQ(directory_.entries(), (std::vector<std::string>{"Success", "Zorbent.txt"}));
  EXPECT_EQ(readBytes("Zorbent.txt"), "a\r\nb\r\nK=1  Z=9\r\n\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedReport,
    testing::Values(
        ReportFailure{"MissingLog", std::nullopt, std::nullopt, "Success"},
        ReportFailure{"FailingRead", LongLog, Fault{.step = Step::Read, .call = 2}, "Success"},
        ReportFailure{"FullDisk", LongLog,
                      Fault{.step = Step::Append,
                            .reason = platform::FileError::NoRoom,
                            .lasting = true,
                            .passBytes = 5},
                      "Zorbent.txt"},
        ReportFailure{"FileSizeLimit", LongLog,
                      Fault{.step = Step::Append,
                            .call = 2,
                            .reason = platform::FileError::FileTooLarge,
                            .lasting = true},
                      "Zorbent.txt"},
        ReportFailure{"FailingSync", LongLog, Fault{.step = Step::Sync}, "Zorbent.txt"},
        ReportFailure{"FailingRename", LongLog, Fault{.step = Step::Rename}, "Zorbent.txt"},
        ReportFailure{
            "NoMemory", LongLog,
            Fault{.step = Step::Append, .call = 2, .reason = platform::FileError::OutOfMemory}, "",
            true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
