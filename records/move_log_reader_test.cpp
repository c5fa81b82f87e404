/*
 * Checks that MoveLogReader gives back every whole record of the log in file order, drops a
 * trailing part of a record, and reports failures as InOutError naming the file. Each log is
 * written byte for byte from recordBytes plus any trailing bytes. It is then read through a
 * fault-injecting file system that can cut every read to three bytes, so records straddle reads
 * and, in the largest case, the boundary of a piece.
 */
#include "records/move_log_reader.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "platform/testing/scratch_directory.h"
#include "records/coding.h"
#include "records/testing/record_bytes.h"

namespace {

using platform::FileOperation;
using platform::InOutError;
using Step = platform::FaultInjectingFileSystem::Step;

using records::recordBytes;

std::vector<std::int32_t> readAll(records::MoveLogReader& reader) {
  std::vector<std::int32_t> values;
  for (auto piece = reader.next(); !piece.empty(); piece = reader.next())
    values.insert(values.end(), piece.begin(), piece.end());
  return values;
}

// Values that cross the first piece, so that a record is split between two reads.
std::vector<std::int32_t> moreThanAPiece() {
  // With PieceBytes of 2^18 the first piece holds 65536 records, so the three extra records and
  // the trailing bytes come only in a later next().
  std::vector<std::int32_t> values(records::MoveLogReader::PieceBytes / records::RecordSize + 3);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<std::int32_t>(i * 2654435761u);  // every byte varies
  return values;
}

struct LogCase {
  const char* name;
  std::vector<std::int32_t> records;
  std::string trailing;  // a part of a record after them
};

class MoveLogReaderTest : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_F(MoveLogReaderTest, GivesEveryWholeRecordInOrderWhateverTheReadsReturn) {
  const std::vector<LogCase> cases = {
      {"empty", {}, ""},
      {"only part of a record", {}, std::string("\x09\0\0", 3)},
      {"one negative record", {-40}, ""},
      {"two records and a part", {9, 8}, std::string("\x07", 1)},
      {"more than a piece and a part", moreThanAPiece(), std::string("\x01\x02", 2)},
  };
  for (const LogCase& c : cases) {
    platform::writeBytes("Success", recordBytes(c.records) + c.trailing);
    // 0 injects nothing, so each case is read once with whole reads and once with reads of at most
    // 3 bytes, which makes next() loop until a record is whole.
    for (const std::size_t shortReads : {std::size_t{0}, std::size_t{3}}) {
      SCOPED_TRACE(testing::Message()
                   << c.name << ", reads of at most "
                   << (shortReads ? std::to_string(shortReads) : "any") << " bytes");
      platform::FaultInjectingFileSystem files{platform::defaultFileSystem()};
      if (shortReads)
        files.inject(
            {.step = Step::Read, .reason = std::nullopt, .lasting = true, .passBytes = shortReads});
      records::MoveLogReader reader(files, "Success");
      const std::vector<std::int32_t> read = readAll(reader);
      ASSERT_EQ(read.size(), c.records.size());
      EXPECT_TRUE(read == c.records) << "the records differ";
      EXPECT_TRUE(reader.next().empty()) << "the end stays the end";
      reader.close();
      // The reader's close() reaches the file system exactly once.
      EXPECT_EQ(files.calls(Step::Close), 1);
    }
  }
}

TEST_F(MoveLogReaderTest, AMissingLogRaisesAnOpenErrorNamingIt) {
  platform::FaultInjectingFileSystem files{platform::defaultFileSystem()};
  try {
    records::MoveLogReader reader(files, "Success");
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "Success");
    EXPECT_EQ(error.operation(), FileOperation::Open);
    EXPECT_EQ(error.reason(), platform::FileError::NotFound);
  }
}

TEST_F(MoveLogReaderTest, AFailingReadRaisesNamingTheLog) {
  platform::writeBytes("Success", recordBytes(moreThanAPiece()));
  platform::FaultInjectingFileSystem files{platform::defaultFileSystem()};
  // The second read fails: with whole reads the first next() fills a piece in one read, so the
  // second next() makes read call 2.
  files.inject({.step = Step::Read, .call = 2, .reason = platform::FileError::DeviceError});
  records::MoveLogReader reader(files, "Success");
  EXPECT_FALSE(reader.next().empty());
  try {
    reader.next();
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "Success");
    EXPECT_EQ(error.operation(), FileOperation::Read);
    EXPECT_EQ(error.reason(), platform::FileError::DeviceError);
  }
}

}  // namespace
