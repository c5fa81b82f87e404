/*
 * Checks RecordFile against the real file system and a fault-injecting one. The cases cover
 * opening, round trips across buffer boundaries, short and failing reads, reads mixed with
 * appends, the count of write calls, and what a full disk leaves in the file. recordsIn reads a
 * file's bytes directly, so the checks see what reached the disk rather than what RecordFile
 * reports. readAll reads until the error and fails on any error other than EndOfFile.
 */
#include "records/record_file.h"

#include <climits>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/fault_injecting_file_system.h"
#include "platform/testing/same_contents.h"
#include "platform/testing/scratch_directory.h"
#include "records/coding.h"

namespace {

using platform::InOutError;
using records::RecordFile;
using Step = platform::FaultInjectingFileSystem::Step;

constexpr std::size_t RecordsPerBuffer = RecordFile::BufferBytes / records::RecordSize;

std::vector<std::int32_t> sequence(std::size_t count) {
  std::vector<std::int32_t> values(count);
  // The values all differ from one another and include negatives (i = 0 gives -5000).
  for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<std::int32_t>(i * 7919) - 5000;
  return values;
}

// Every record up to the end-of-file error.
std::vector<std::int32_t> readAll(RecordFile& file) {
  std::vector<std::int32_t> values;
  for (;;) {
    try {
      values.push_back(file.read());
    } catch (const InOutError& error) {
      EXPECT_TRUE(error.isEndOfFile()) << error.what();
      return values;
    }
  }
}

std::vector<std::int32_t> recordsIn(const std::string& name) {
  const std::string bytes = platform::readBytes(name);
  EXPECT_EQ(bytes.size() % records::RecordSize, 0u) << "part of a record in " << name;
  std::vector<std::int32_t> values;
  // Stops at the last whole record, so a part of a record is flagged by the check above without
  // the loop reading past the end.
  for (std::size_t at = 0; at + records::RecordSize <= bytes.size(); at += records::RecordSize)
    values.push_back(records::decodeFixed32(bytes.data() + at));
  return values;
}

class RecordFileTest : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
  platform::FaultInjectingFileSystem faults_{platform::defaultFileSystem()};
};

TEST_F(RecordFileTest, TryOpenReportsAnyFailureAsNoFile) {
  EXPECT_FALSE(RecordFile::tryOpen("missing", platform::defaultFileSystem()).has_value());
  std::filesystem::create_directory("folder");
  // A directory opens as no file.
  EXPECT_FALSE(RecordFile::tryOpen("folder", platform::defaultFileSystem()).has_value());
  platform::writeBytes("data", "");
  // This fault hits the next OpenExisting on faults_, while the same file through the default file
  // system opens.
  faults_.inject({.step = Step::OpenExisting, .reason = platform::FileError::AccessDenied});
  EXPECT_FALSE(RecordFile::tryOpen("data", faults_).has_value());
  EXPECT_TRUE(RecordFile::tryOpen("data", platform::defaultFileSystem()).has_value());
  EXPECT_THROW(RecordFile::open("missing", platform::defaultFileSystem()), InOutError);
}

// Several buffers' worth, so that records cross the boundaries of both buffers.
TEST_F(RecordFileTest, AppendedRecordsReadBackInOrder) {
  // The appends span two full buffers and a partial third, which close() writes.
  const std::vector<std::int32_t> values = sequence(2 * RecordsPerBuffer + 12345);
  RecordFile out = RecordFile::create("data", platform::defaultFileSystem());
  out.append(INT32_MIN);
  out.append(values);
  out.append(INT32_MAX);
  out.close();
  // Every record is 4 bytes, with no header.
  EXPECT_EQ(std::filesystem::file_size("data"), (values.size() + 2) * records::RecordSize);

  RecordFile in = RecordFile::open("data", platform::defaultFileSystem());
  EXPECT_EQ(in.read(), INT32_MIN);
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_EQ(in.read(), values[i]) << i;
  EXPECT_EQ(in.read(), INT32_MAX);
  try {
    in.read();
    FAIL() << "read past the end";
  } catch (const InOutError& error) {
    EXPECT_TRUE(error.isEndOfFile());
    EXPECT_EQ(error.fileName(), "data");
  }
  in.close();
}

TEST_F(RecordFileTest, BytesShortOfAWholeRecordAreTheEnd) {
  // One whole record followed by two bytes.
  platform::writeBytes("data", "\xD8\xFF\xFF\xFF\x01\x02");
  RecordFile in = RecordFile::open("data", platform::defaultFileSystem());
  EXPECT_EQ(in.read(), -40);
  EXPECT_THROW(in.read(), InOutError);
  // The failed read left the position as it was, so the two extra bytes fail again.
  EXPECT_THROW(in.read(), InOutError);
}

TEST_F(RecordFileTest, ShortReadsSplitRecordsWithoutChangingThem) {
  const std::vector<std::int32_t> values = sequence(1000);
  RecordFile out = RecordFile::create("data", platform::defaultFileSystem());
  out.append(values);
  out.close();
  // Every read returns at most 3 bytes, so read() needs two reads for each record.
  faults_.inject({.step = Step::Read, .reason = std::nullopt, .lasting = true, .passBytes = 3});
  RecordFile in = RecordFile::open("data", faults_);
  EXPECT_TRUE(platform::testing::sameValues(readAll(in), values));
}

TEST_F(RecordFileTest, AFailingReadRaisesAReadError) {
  platform::writeBytes("data", "abcd");
  faults_.inject({.step = Step::Read, .reason = platform::FileError::DeviceError});
  RecordFile in = RecordFile::open("data", faults_);
  try {
    in.read();
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.operation(), platform::FileOperation::Read);
    EXPECT_EQ(error.reason(), platform::FileError::DeviceError);
  }
}

TEST_F(RecordFileTest, ReadsSeeRecordsAppendedToTheSameFile) {
  RecordFile file = RecordFile::create("data", platform::defaultFileSystem());
  EXPECT_THROW(file.read(), InOutError);
  file.append(5);
  file.append(6);
  // This read wrote out 5 and 6 first, and the next read writes out the 7 appended after it.
  EXPECT_EQ(file.read(), 5);
  file.append(7);
  EXPECT_EQ(file.read(), 6);
  EXPECT_EQ(file.read(), 7);
  EXPECT_THROW(file.read(), InOutError);
}

TEST_F(RecordFileTest, AppendsCostNoSystemCallEach) {
  RecordFile out = RecordFile::create("data", faults_);
  for (std::int32_t i = 0; i < 100000; ++i) out.append(i);
  // Nothing has been written yet, so all 100000 records are still in the buffer.
  EXPECT_EQ(faults_.calls(Step::Append), 0);
  out.close();
  EXPECT_EQ(faults_.calls(Step::Append), 1);
  EXPECT_EQ(recordsIn("data").size(), 100000u);
}

// A full disk cuts a write short: whole records only stay, in order from the start.
TEST_F(RecordFileTest, AWriteCutShortLeavesWholeRecordsOnly) {
  const std::vector<std::int32_t> values = sequence(3 * RecordsPerBuffer);
  // The second buffer's write lets 4002 bytes through: 1000 whole records and 2 bytes, which are
  // cut off, leaving RecordsPerBuffer + 1000 records.
  faults_.inject({.step = Step::Append,
                  .call = 2,
                  .reason = platform::FileError::NoRoom,
                  .lasting = true,
                  .passBytes = 4002});
  RecordFile out = RecordFile::create("data", faults_);
  try {
    out.append(values);
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.reason(), platform::FileError::NoRoom);
    EXPECT_EQ(error.operation(), platform::FileOperation::Write);
  }
  const std::vector<std::int32_t> kept = recordsIn("data");
  ASSERT_EQ(kept.size(), RecordsPerBuffer + 1000);
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), values.begin()));
}

// A caller that goes on after a failed write must not leave a gap in the file: the records
// after the failure never reach it, not even when the file is closed.
TEST_F(RecordFileTest, AfterAFailedWriteNothingMoreReachesTheFile) {
  const std::vector<std::int32_t> values = sequence(2 * RecordsPerBuffer + 1);
  faults_.inject({.step = Step::Append,
                  .call = 2,
                  .reason = platform::FileError::NoRoom});  // the disk recovers
  RecordFile out = RecordFile::create("data", faults_);
  // This raises on writing the second buffer; the fault does not last, yet the next append must
  // raise the same NoRoom.
  EXPECT_THROW(out.append(values), InOutError);
  try {
    out.append(values);
    FAIL() << "the second append took the records";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.reason(), platform::FileError::NoRoom) << "the first error again";
  }
  // close() raises the kept error too and still releases the file.
  EXPECT_THROW(out.close(), InOutError);
  EXPECT_FALSE(out.isOpen());
  const std::vector<std::int32_t> kept = recordsIn("data");
  ASSERT_EQ(kept.size(), RecordsPerBuffer);
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), values.begin()));
}

TEST_F(RecordFileTest, CloseRaisesWhenTheLastRecordsCannotBeWritten) {
  // The only write is the one close() makes, so close() is what raises.
  faults_.inject({.step = Step::Append, .reason = platform::FileError::NoRoom});
  RecordFile out = RecordFile::create("data", faults_);
  out.append(1);
  EXPECT_THROW(out.close(), InOutError);
  EXPECT_FALSE(out.isOpen());
  EXPECT_EQ(faults_.calls(Step::Close), 1) << "the file was not released";
}

TEST_F(RecordFileTest, DestroyingAnOpenFileKeepsItsRecords) {
  {
    RecordFile out = RecordFile::create("data", platform::defaultFileSystem());
    out.append(sequence(10));
  }
  EXPECT_EQ(recordsIn("data"), sequence(10));
}

TEST_F(RecordFileTest, CreateEmptiesAnExistingFile) {
  platform::writeBytes("data", "12345678");
  // The file is created over the existing one and closed at once with nothing appended.
  RecordFile::create("data", platform::defaultFileSystem()).close();
  EXPECT_EQ(std::filesystem::file_size("data"), 0u);
}

}  // namespace
