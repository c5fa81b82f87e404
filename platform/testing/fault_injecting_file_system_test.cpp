/*
 * Tests of FaultInjectingFileSystem over the default file system: each test injects faults, drives
 * files through the wrapper, then checks the errors raised, the bytes left on disk and the
 * per-step call counts. Each test gets a fresh fixture, so faults and counts start empty.
 */
#include "platform/testing/fault_injecting_file_system.h"

#include <cerrno>
#include <chrono>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/scratch_directory.h"

namespace {

using platform::InOutError;
using Step = platform::FaultInjectingFileSystem::Step;

// directory_ is declared before fs_, so it is made before the file system and destroyed after it.
class FaultInjection : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
  platform::FaultInjectingFileSystem fs_{platform::defaultFileSystem()};
};

TEST_F(FaultInjection, FailsOnlyTheChosenCall) {
  // Only the second append is hit; the fault is not lasting, so the third append passes again.
  fs_.inject({.step = Step::Append, .call = 2, .reason = platform::FileError::NoRoom});
  auto file = fs_.create("data");
  file->append(std::string_view("a"));
  try {
    file->append(std::string_view("b"));
    FAIL() << "the second append went through";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "data");
    EXPECT_EQ(error.operation(), platform::FileOperation::Write);
    EXPECT_EQ(error.reason(), platform::FileError::NoRoom);
  }
  file->append(std::string_view("c"));
  file->close();
  // The failed append wrote nothing ("b" is missing) and still counted as a call, so three appends
  // are counted.
  EXPECT_EQ(platform::readBytes("data"), "ac");
  EXPECT_EQ(fs_.calls(Step::Append), 3);
  EXPECT_EQ(fs_.calls(Step::Create), 1);
}

TEST_F(FaultInjection, ALastingFaultFailsEveryLaterCallAndPassesLeadingBytes) {
  // From call 2 onward every append fails after writing its first 2 bytes: "cdef" leaves "cd", and
  // "gh" is written whole before its error, giving "abcdgh".
  fs_.inject({.step = Step::Append, .call = 2, .lasting = true, .passBytes = 2});
  auto file = fs_.create("data");
  file->append(std::string_view("ab"));
  EXPECT_THROW(file->append(std::string_view("cdef")), InOutError);
  EXPECT_THROW(file->append(std::string_view("gh")), InOutError);
  file->close();
  EXPECT_EQ(platform::readBytes("data"), "abcdgh");
}

TEST_F(FaultInjection, ASlowDiskWithoutErrorWritesEverything) {
  // With no reason, each hit append only waits 1 ms and then writes all its bytes, so nothing
  // raises and both calls are counted.
  fs_.inject({.step = Step::Append,
              .reason = std::nullopt,
              .lasting = true,
              .delay = std::chrono::milliseconds(1)});
  auto file = fs_.create("data");
  file->append(std::string_view("ab"));
  file->append(std::string_view("cdef"));
  file->close();
  EXPECT_EQ(platform::readBytes("data"), "abcdef");
  EXPECT_EQ(fs_.calls(Step::Append), 2);
}

TEST_F(FaultInjection, AShortReadReturnsFewerBytesWithoutError) {
  platform::writeBytes("data", "abcdef");
  // Only read call 1 is hit: it returns 2 of the 6 bytes. The second read is call 2, so it reads
  // the remaining 4 from offset 2.
  fs_.inject({.step = Step::Read, .reason = std::nullopt, .passBytes = 2});
  auto file = fs_.openExisting("data");
  char buffer[6];
  EXPECT_EQ(file->readAt(0, buffer), 2u);
  EXPECT_EQ(file->readAt(2, buffer), 4u);
}

TEST_F(FaultInjection, AFailingCloseStillReleasesTheFile) {
  // Close call 1 fails with the default DeviceError but still releases the file. The second close
  // is call 2, which is not hit, so it reports NotOpen.
  fs_.inject({.step = Step::Close});
  auto file = fs_.create("data");
  EXPECT_THROW(file->close(), InOutError);
  try {
    file->close();
    FAIL() << "closed twice";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.reason(), platform::FileError::NotOpen);
  }
}

TEST_F(FaultInjection, FileSystemStepsFailNamingTheirFile) {
  fs_.inject({.step = Step::OpenExisting, .reason = platform::FileError::AccessDenied});
  fs_.inject({.step = Step::Rename, .reason = platform::FileError::Other});
  // writeBytes does not go through fs_, so it is not counted and meets no fault.
  platform::writeBytes("data", "x");
  try {
    fs_.openExisting("data");
    FAIL();
  } catch (const InOutError& error) {
    EXPECT_EQ(error.operation(), platform::FileOperation::Open);
    EXPECT_EQ(error.reason(), platform::FileError::AccessDenied);
  }
  EXPECT_THROW(fs_.rename("data", "other"), InOutError);
  // reset() drops both faults and all counts, so the rename now passes and is counted as the first
  // Rename.
  fs_.reset();
  fs_.rename("data", "other");
  EXPECT_EQ(fs_.calls(Step::Rename), 1);
}

// The directory sync cannot fail its caller: a chosen one is counted and left out, which
// the file system beneath sees as no call.
TEST_F(FaultInjection, AChosenDirectorySyncIsLeftOutWithoutAnError) {
  platform::FaultInjectingFileSystem beneath(platform::defaultFileSystem());
  // The cast makes this bind to the constructor taking a FileSystem&, not to the copy constructor,
  // so faults forwards to beneath and beneath counts only the calls that reach it.
  platform::FaultInjectingFileSystem faults(static_cast<platform::FileSystem&>(beneath));
  faults.inject({.step = Step::SyncDirectory, .call = 2});
  for (int call = 1; call <= 3; ++call) faults.syncDirectoryOf("data");
  EXPECT_EQ(faults.calls(Step::SyncDirectory), 3);
  // Call 2 of 3 is left out, so beneath sees only calls 1 and 3.
  EXPECT_EQ(beneath.calls(Step::SyncDirectory), 2);
}

}  // namespace
