/*
 * Tests chart::ChartBuilder and chart::readChartData. Hand-worked small logs, fed to the builder
 * in pieces of several sizes, check the columns, stake, peak and ruin. A generated log of 700001
 * records, written as file bytes, checks the column bounds against c * n / columns worked out
 * directly. Further tests fork a child that holds the lock of the game's files while writing the
 * log in two halves, inject a read failure at each read in turn, feed empty, partial and missing
 * files, and read a read-only log as the user nobody.
 */
#include "chart/chart_model.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/expect_in_out_error.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "platform/testing/scratch_directory.h"
#include "platform/testing/unprivileged.h"
#include "records/coding.h"
#include "records/running_total.h"

namespace {

using chart::ChartData;
using chart::Column;
using Step = platform::FaultInjectingFileSystem::Step;

// The 32-bit extremes; the stake expected for a first record of Lowest is Lowest + 1 held in 64
// bits, so it does not wrap.
constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

// One hand-worked log: its records, the columns asked for, and the stake, columns, peak, peakMove
// and ruin that the builder must give.
struct LogCase {
  const char* name;
  std::vector<std::int32_t> records;
  int columns;
  std::int64_t stake;
  std::vector<Column> expected;  // {firstMove, lastMove, low, high}
  std::int64_t peak;
  std::int64_t peakMove;
  bool ruined;
};

// Columns of one move each, as a log shorter than the chart is wide gives them.
std::vector<Column> oneMoveColumns(const std::vector<std::int32_t>& records) {
  // The builder makes min(columns, records) columns, so with 100 asked each move gets its own
  // column, its low and high both being the record.
  std::vector<Column> columns;
  for (std::size_t i = 0; i < records.size(); ++i)
    columns.push_back({std::int64_t(i) + 1, std::int64_t(i) + 1, records[i], records[i]});
  return columns;
}

// First record 9 gives stake 10; no record exceeds it, so peakMove stays 0, and the last 0 makes
// it ruined.
const std::vector<std::int32_t> TenMisses{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
// 109 is a hit from 100, but 116 at move 4 is higher, so the peak moves there.
const std::vector<std::int32_t> HitFirst{109, 108, 107, 116, 115};
// 56 is reached at move 14 and again at move 16; addToColumn replaces the peak only on a strictly
// higher value, so move 14 is kept.
const std::vector<std::int32_t> PeakTwice{29, 38, 37, 36, 45, 44, 43, 42,
                                          41, 40, 49, 48, 47, 56, 55, 56};

// For ten moves in four columns the starts are c * 10 / 4 = 0, 2, 5, 7 (2.5 and 7.5 round down),
// giving moves 1-2, 3-5, 6-7 and 8-10; for three records in two columns they are 0 and 1.
const std::vector<LogCase> Cases = {
    {"stake 10, ten misses: never above the stake, ruined", TenMisses, 100, 10,
     oneMoveColumns(TenMisses), 10, 0, true},
    {"stake 100, a hit on move 1 is the peak",
     {109, 108, 107},
     100,
     100,
     oneMoveColumns({109, 108, 107}),
     109,
     1,
     false},
    {"a later, higher peak moves the mark", HitFirst, 100, 100, oneMoveColumns(HitFirst), 116, 4,
     false},
    {"ten moves in four columns of 2, 3, 2 and 3 moves",
     TenMisses,
     4,
     10,
     {{1, 2, 8, 9}, {3, 5, 5, 7}, {6, 7, 3, 4}, {8, 10, 0, 2}},
     10,
     0,
     true},
    {"a one-move spike inside a column is its high",
     {99, 98, 107, 106, 105, 104},
     2,
     100,
     {{1, 3, 98, 107}, {4, 6, 104, 106}},
     107,
     3,
     false},
    {"29 reads as a miss from 30, not a hit from 20; the peak held twice keeps its first move",
     PeakTwice,
     3,
     30,
     {{1, 5, 29, 45}, {6, 10, 40, 44}, {11, 16, 47, 56}},
     56,
     14,
     false},
    {"one column for the whole log", {49, 58, 57, 0}, 1, 50, {{1, 4, 0, 58}}, 58, 2, true},
    {"the extremes of 32 bits, which no game writes",
     {Lowest, Highest, -5},
     2,
     std::int64_t{Lowest} + 1,
     {{1, 1, Lowest, Lowest}, {2, 3, -5, Highest}},
     Highest,
     2,
     false},
};

void expectData(const LogCase& c, const ChartData& data) {
  EXPECT_EQ(data.stake, c.stake);
  // moves counts every record, including those that add() had to split across columns.
  EXPECT_EQ(data.moves, static_cast<std::int64_t>(c.records.size()));
  EXPECT_EQ(data.columns, c.expected);
  EXPECT_EQ(data.peak, c.peak);
  EXPECT_EQ(data.peakMove, c.peakMove);
  EXPECT_EQ(data.ruined, c.ruined);
  EXPECT_EQ(data.lastCoins, c.records.back());
}

TEST(ChartBuilderTest, GivesTheColumnsPeakAndRuinOfSmallLogsFedInAnyPieces) {
  for (const LogCase& c : Cases) {
    // Whole, in ones and in threes: pieces of three cross column bounds, which add() must split at
    // columnEnd_ with the same result.
    for (const std::size_t pieceSize : {c.records.size(), std::size_t{1}, std::size_t{3}}) {
      SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << pieceSize);
      chart::ChartBuilder builder(static_cast<std::int64_t>(c.records.size()), c.columns);
      const std::span<const std::int32_t> all(c.records);
      for (std::size_t at = 0; at < all.size(); at += pieceSize)
        builder.add(all.subspan(at, std::min(pieceSize, all.size() - at)));
      expectData(c, std::move(builder).finish());
    }
  }
}

TEST(ChartBuilderTest, TheStakeIsTheMoreLikelyOfAMissOrAHitBeforeTheFirstRecord) {
  struct StakeCase {
    std::int32_t first;
    std::int64_t stake;
  };
  for (const StakeCase& c : std::vector<StakeCase>{
           {9, 10}, {19, 20}, {59, 50}, {99, 100}, {109, 100}, {29, 30}, {0, 1}, {-1, 0}}) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(chart::stakeBefore(c.first), c.stake);
  }
}

std::string recordBytes(const std::vector<std::int32_t>& values) {
  // RecordSize bytes per value, each zero-filled before encodeFixed32 writes into it.
  std::string bytes(values.size() * records::RecordSize, '\0');
  for (std::size_t i = 0; i < values.size(); ++i)
    records::encodeFixed32(bytes.data() + i * records::RecordSize, values[i]);
  return bytes;
}

// More records than one read of the log takes: coins of a game of stake 100, with a hit one
// time in sixteen.
std::vector<std::int32_t> gameLikeRecords() {
  // 700001 records, an odd count, so the seven columns cannot all be the same length.
  std::vector<std::int32_t> records(700'001);
  std::uint32_t state = 12345;
  std::int32_t coins = 100;
  for (std::int32_t& record : records) {
    state = state * 1664525u + 1013904223u;
    // A linear congruential step; the top four bits are zero one time in sixteen, which adds 9,
    // else 1 is lost.
    coins += state >> 28 == 0 ? 9 : -1;
    record = coins;
  }
  return records;
}

class ReadChartDataTest : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_F(ReadChartDataTest, ALogOfManyPiecesGivesTheColumnsWorkedOutByHand) {
  // Columns that do not line up with the reads.
  const std::vector<std::int32_t> records = gameLikeRecords();
  // Two extra bytes make a trailing part of a record, which must not count as a move.
  platform::writeBytes("Success", recordBytes(records) + std::string("\x01\x02", 2));
  const int columns = 7;
  const ChartData data = chart::readChartData(platform::defaultFileSystem(), "Success", columns);
  ASSERT_EQ(data.columns.size(), std::size_t(columns));
  std::int64_t peak = 100, peakMove = 0;
  for (int c = 0; c < columns; ++c) {
    // The same c * n / columns split as columnStart, in size_t, which holds these products without
    // overflow.
    const std::size_t first = c * records.size() / columns,
                      end = (c + 1) * records.size() / columns;
    Column expected{std::int64_t(first) + 1, std::int64_t(end), records[first], records[first]};
    for (std::size_t i = first; i < end; ++i) {
      expected.low = std::min(expected.low, records[i]);
      expected.high = std::max(expected.high, records[i]);
      // Strict > keeps the first move at which the peak was held, as the builder does.
      if (records[i] > peak) peak = records[i], peakMove = std::int64_t(i) + 1;
    }
    EXPECT_EQ(data.columns[c], expected) << "column " << c;
  }
  EXPECT_EQ(data.moves, std::int64_t(records.size())) << "the trailing part is no move";
  EXPECT_EQ(data.peak, peak);
  EXPECT_EQ(data.peakMove, peakMove);
}

// A logged game writes the log under the lock of the game's files: the chart waits for it
// and draws the whole log, never the start of one still being written. The game is a child
// process that holds the lock while it writes the log in two halves, a while apart.
TEST_F(ReadChartDataTest, WaitsForTheGameThatWritesTheLog) {
  const std::vector<std::int32_t> records = gameLikeRecords();
  const std::size_t half = records.size() / 2;
  int holding[2];
  // The child writes one byte once it holds the lock and has written half the log, so the parent
  // reads only while the lock is held.
  ASSERT_EQ(::pipe(holding), 0);
  const pid_t game = ::fork();
  ASSERT_GE(game, 0);
  // The child holds the lock until it exits; _exit leaves without running the test framework's
  // exit handlers in the child.
  if (game == 0) {
    const auto lock =
        records::lockGameFiles(platform::defaultFileSystem(), "Success", records::GameLockPatience);
    platform::writeBytes(
        "Success", recordBytes(std::vector<std::int32_t>(records.begin(), records.begin() + half)));
    const bool told = ::write(holding[1], "x", 1) == 1;
    // The pause leaves the half-written log in place long enough for the parent's read to reach
    // the lock and wait there.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    platform::writeBytes("Success", recordBytes(records));
    ::_exit(told ? 0 : 1);
  }
  char byte = 0;
  // Blocks until the child has signalled.
  ASSERT_EQ(::read(holding[0], &byte, 1), 1) << "the game did not start";
  const ChartData data = chart::readChartData(platform::defaultFileSystem(), "Success", 10);
  int status = 0;
  ::waitpid(game, &status, 0);
  ::close(holding[0]);
  ::close(holding[1]);
  // Only the full length proves the read waited for the lock rather than drawing the first half.
  EXPECT_EQ(data.moves, std::int64_t(records.size())) << "drew a log still being written";
}

TEST_F(ReadChartDataTest, AFailingReadRaisesNamingTheLog) {
  platform::writeBytes("Success", recordBytes(gameLikeRecords()));
  platform::FaultInjectingFileSystem files{platform::defaultFileSystem()};
  chart::readChartData(files, "Success", 10);
  // The first, unfaulted run counts the reads, so that every read call can be faulted in turn
  // below.
  const int reads = files.calls(Step::Read);
  ASSERT_GE(reads, 2) << "more than one read";
  // One close for the file opened to take the length and one for the reader.
  EXPECT_EQ(files.calls(Step::Close), 2) << "the length, then the records";
  for (int call = 1; call <= reads; ++call) {
    SCOPED_TRACE(testing::Message() << "read " << call << " of " << reads);
    files.reset();
    // Fails only the given read call with DeviceError; the error raised must name the log and the
    // Read step.
    files.inject({.step = Step::Read, .call = call, .reason = platform::FileError::DeviceError});
    platform::expectInOutError([&] { chart::readChartData(files, "Success", 10); }, "Success",
                               platform::FileOperation::Read, platform::FileError::DeviceError);
  }
}

TEST_F(ReadChartDataTest, ALogWithoutAWholeRecordIsEmptyAndAMissingOneAnOpenError) {
  // Three bytes are less than one whole record, so the length taken gives 0 records, as the empty
  // file does.
  for (const std::string& bytes : {std::string(), std::string("\x09\0\0", 3)}) {
    platform::writeBytes("Success", bytes);
    EXPECT_THROW(chart::readChartData(platform::defaultFileSystem(), "Success", 10),
                 chart::EmptyLogError)
        << bytes.size() << " bytes";
  }
  // A missing log fails at the open, before any length is taken, so it raises InOutError rather
  // than EmptyLogError.
  platform::expectInOutError(
      [] { chart::readChartData(platform::defaultFileSystem(), "Missing", 10); }, "Missing",
      platform::FileOperation::Open, platform::FileError::NotFound);
}

// A log the user may read but not write, longer than one read: drawn all the same. Root
// would pass the check, so the chart is made in a child process as nobody.
TEST_F(ReadChartDataTest, AReadOnlyLogIsDrawn) {
  const auto user = platform::unprivilegedUser();
  if (!user) GTEST_SKIP() << "no user nobody to run as";
  // 0755 lets nobody reach the directory; 0444 lets nobody read the log but not write it.
  std::filesystem::permissions(directory_.path(), std::filesystem::perms(0755));
  platform::writeBytes("Success", recordBytes(gameLikeRecords()));
  std::filesystem::permissions("Success", std::filesystem::perms(0444));
  const ChartData expected = chart::readChartData(platform::defaultFileSystem(), "Success", 10);
  // The child's exit codes tell apart a drop that failed, a chart that differs and a raised
  // InOutError.
  enum Status { Drawn = 0, CannotDrop, DrawnOtherwise, Raised };
  const int status = platform::statusOfChild([&] {
    if (!platform::dropTo(*user)) return int{CannotDrop};
    try {
      const ChartData data = chart::readChartData(platform::defaultFileSystem(), "Success", 10);
      return int{data.columns == expected.columns && data.peakMove == expected.peakMove
                     ? Drawn
                     : DrawnOtherwise};
    } catch (const platform::InOutError& error) {
      std::fprintf(stderr, "raised: %s\n", error.what());
      return int{Raised};
    }
  });
  // A drop that cannot be made here skips rather than fails.
  if (status == CannotDrop) GTEST_SKIP() << "cannot drop from root to nobody here";
  EXPECT_EQ(status, Drawn);
}

}  // namespace
