/*
 * Checks MoveLog end to end by playing games through game::playGamePlain into a
 * game::SinkTo<MoveLog> and then reading the file back as raw records. loggedCoins plays the same
 * game into a RecordingSink, so the file can be compared with what the game handed its log.
 * playLogged follows the window's order: open, play, close. The cases cover the cap on logged
 * moves, logging off, reopening, appending unopened, destruction while open, a failed create, a
 * full disk, the system's size limit and a failing close.
 */
#include "records/move_log.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "game/move_sink.h"
#include "game/plain_game.h"
#include "game/testing/recording_sink.h"
#include "platform/errors.h"
#include "platform/testing/fault_injecting_file_system.h"
#ifndef _WIN32
#include "platform/testing/file_size_limit.h"
#endif
#include "platform/testing/same_contents.h"
#include "platform/testing/scratch_directory.h"
#include "records/coding.h"

namespace {

using platform::InOutError;
using records::MoveLog;
using Step = platform::FaultInjectingFileSystem::Step;

// Records per RecordFile buffer; the full-disk cases count the log's Append steps in these pieces.
constexpr std::size_t RecordsPerBuffer = records::RecordFile::BufferBytes / records::RecordSize;

std::vector<std::int32_t> recordsIn(const std::string& name) {
  const std::string bytes = platform::readBytes(name);
  // A remainder means a part of a record was left behind; the check fails, but the whole records
  // are still returned.
  EXPECT_EQ(bytes.size() % records::RecordSize, 0u) << "part of a record in " << name;
  std::vector<std::int32_t> values(bytes.size() / records::RecordSize);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = records::decodeFixed32(bytes.data() + i * records::RecordSize);
  return values;
}

using game::testkit::RecordingSink;

// The coins the game hands its log, recorded in memory.
std::vector<std::int32_t> loggedCoins(std::uint32_t seed, std::int32_t stake, std::uint8_t digit,
                                      std::int32_t maxMoves = game::MaxMoves) {
  game::DigitSource source{.seed = seed};
  RecordingSink sink;
  game::playGamePlain(source, stake, digit, true, &sink, maxMoves);
  return sink.values;
}

// Plays a logged game into log, as the window does: open, play, close.
void playLogged(MoveLog& log, std::uint32_t seed, std::int32_t stake, std::uint8_t digit,
                std::int32_t maxMoves = game::MaxMoves) {
  game::DigitSource source{.seed = seed};
  game::SinkTo<MoveLog> sink(log);
  // When play raises, close() is never reached, and the log is left to whatever append() did on
  // its failed write.
  log.open();
  game::playGamePlain(source, stake, digit, true, &sink, maxMoves);
  log.close();
}

class MoveLogTest : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_F(MoveLogTest, TenMissesFromTenCoinsLogNineDownToZero) {
  MoveLog log(records::MoveLogFile, platform::defaultFileSystem());
  playLogged(log, 0, 10, 5);  // from seed 0, digit 5 misses ten times
  EXPECT_EQ(recordsIn("Success"), (std::vector<std::int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_FALSE(log.isOpen());
}

TEST_F(MoveLogTest, ALongGameLogsExactlyItsFirstTenMillionMoves) {
  const std::int32_t maxMoves = game::MaxLoggedMoves + 1000;
  MoveLog log(records::MoveLogFile, platform::defaultFileSystem());
  playLogged(log, 77, 100, 4, maxMoves);
  // Ten million records of 4 bytes each: the extra 1000 moves were played but not logged.
  EXPECT_EQ(std::filesystem::file_size("Success"), 40'000'000u);
  const std::vector<std::int32_t> logged = recordsIn("Success");
  const std::vector<std::int32_t> expected = loggedCoins(77, 100, 4, maxMoves);
  ASSERT_EQ(expected.size(), std::size_t{game::MaxLoggedMoves});
  EXPECT_TRUE(platform::testing::sameValues(logged, expected))
      << "the records of the file against the coins of the game";

  // Replaying exactly MaxLoggedMoves moves without a log must end at the file's last record.
  game::DigitSource replayed{.seed = 77};
  EXPECT_EQ(logged.back(),
            game::playGamePlain(replayed, 100, 4, false, nullptr, game::MaxLoggedMoves).coins);
}

TEST_F(MoveLogTest, AGameWithLoggingOffLeavesTheFileAsItWas) {
  const std::string earlier("\x09\0\0\0\x08\0\0\0\x07", 9);
  platform::writeBytes("Success", earlier);
  {
    MoveLog log(records::MoveLogFile, platform::defaultFileSystem());
    game::SinkTo<MoveLog> sink(log);
    game::DigitSource source{.seed = 3};
    // Logging is off, so open() is never called, and the log is destroyed unopened at the brace.
    game::playGamePlain(source, 100, 3, false, &sink, 100'000);
  }
  EXPECT_EQ(platform::readBytes("Success"), earlier);
}

TEST_F(MoveLogTest, OpenEmptiesTheLogOfTheLastGame) {
  MoveLog log(records::MoveLogFile, platform::defaultFileSystem());
  playLogged(log, 0, 10, 5);
  // At most three records, fewer than the first game's ten, so any record left from the first game
  // would show.
  playLogged(log, 0, 10, 0, 3);
  EXPECT_EQ(recordsIn("Success"), loggedCoins(0, 10, 0, 3));
}

TEST_F(MoveLogTest, AppendingToALogThatIsNotOpenRaises) {
  MoveLog log(records::MoveLogFile, platform::defaultFileSystem());
  const std::int32_t coins = 9;
  EXPECT_THROW(log.append({&coins, 1}), InOutError);
  log.close();  // nothing to close: no error
  // Neither the failed append nor close() created the file.
  EXPECT_FALSE(std::filesystem::exists("Success"));
}

TEST_F(MoveLogTest, DestroyingAnOpenLogKeepsItsRecords) {
  {
    MoveLog log(records::MoveLogFile, platform::defaultFileSystem());
    log.open();
    const std::int32_t coins[] = {19, 18};
    // No close(): the records reach the file only through the destructor.
    log.append(coins);
  }
  EXPECT_EQ(recordsIn("Success"), (std::vector<std::int32_t>{19, 18}));
}

TEST_F(MoveLogTest, ACreateThatFailsNamesTheLog) {
  // A directory of the log's name makes create fail.
  std::filesystem::create_directory("Success");
  MoveLog log(records::MoveLogFile, platform::defaultFileSystem());
  try {
    log.open();
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "Success");
    EXPECT_EQ(error.operation(), platform::FileOperation::Create);
  }
  EXPECT_FALSE(log.isOpen());
}

struct FullDiskCase {
  const char* name;
  std::size_t passBytes;    // of the failing write
  std::size_t recordsKept;  // whole records in the file afterwards

  friend void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }
};

class FullDisk : public MoveLogTest, public testing::WithParamInterface<FullDiskCase> {};

// The third piece of the log does not fit on the disk, wholly or from some byte on.
TEST_P(FullDisk, NamesTheLogAndKeepsTheRecordsBefore) {
  platform::FaultInjectingFileSystem faults{platform::defaultFileSystem()};
  // From the third Append on, each write lets passBytes bytes through and then fails with NoRoom.
  faults.inject({.step = Step::Append,
                 .call = 3,
                 .reason = platform::FileError::NoRoom,
                 .lasting = true,
                 .passBytes = GetParam().passBytes});
  MoveLog log(records::MoveLogFile, faults);
  try {
    playLogged(log, 77, 100, 4);
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "Success");
    EXPECT_EQ(error.operation(), platform::FileOperation::Write);
    EXPECT_EQ(error.reason(), platform::FileError::NoRoom);
  }
  EXPECT_FALSE(log.isOpen()) << "the stopped game's log is closed";
  // The one close came from append() dropping the log; the error skipped playLogged's close().
  EXPECT_EQ(faults.calls(Step::Close), 1);
  const std::vector<std::int32_t> kept = recordsIn("Success");
  ASSERT_EQ(kept.size(), GetParam().recordsKept);
  // Three buffers' worth of the game covers every record that can survive.
  const std::vector<std::int32_t> expected = loggedCoins(77, 100, 4, 3 * RecordsPerBuffer);
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), expected.begin()));
}

// For the cut case, 4 * 100 + 2 bytes of the third piece get through: 100 whole records and 2
// bytes of the next, which are cut back, leaving 2 * RecordsPerBuffer + 100 records.
INSTANTIATE_TEST_SUITE_P(Writes, FullDisk,
                         testing::Values(FullDiskCase{"NothingOfTheThirdPiece", 0,
                                                      2 * RecordsPerBuffer},
                                         FullDiskCase{"ThirdPieceCutInARecord", 4 * 100 + 2,
                                                      2 * RecordsPerBuffer + 100}),
                         [](const auto& info) { return info.param.name; });

#ifndef _WIN32  // a limit on the size of a file is POSIX's
// A write the system refuses, past the process's limit on a file's size.
TEST_F(MoveLogTest, ALogTheSystemRefusesNamesTheLog) {
  MoveLog log(records::MoveLogFile, platform::defaultFileSystem());
  // Files are limited to 1000 bytes while limit lives, and the game's log outgrows that.
  const platform::FileSizeLimit limit(1000);
  try {
    playLogged(log, 77, 100, 4);
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "Success");
    EXPECT_EQ(error.reason(), platform::FileError::FileTooLarge);
  }
}
#endif

TEST_F(MoveLogTest, AFailingCloseNamesTheLogAndTheRecordsStay) {
  platform::FaultInjectingFileSystem faults{platform::defaultFileSystem()};
  // Only the Close step fails; the writes before it went through, so all ten records stay.
  faults.inject({.step = Step::Close, .reason = platform::FileError::DeviceError});
  MoveLog log(records::MoveLogFile, faults);
  try {
    playLogged(log, 0, 10, 5);
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "Success");
    EXPECT_EQ(error.operation(), platform::FileOperation::Close);
  }
  EXPECT_FALSE(log.isOpen());
  EXPECT_EQ(recordsIn("Success").size(), 10u);
}

}  // namespace
