// The POSIX file system: what needs POSIX to show (a user who may not write, a file-size
// limit, a device reached through a link, another process kept out by the lock).
#include "platform/file_system.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/expect_in_out_error.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/scratch_directory.h"
#include "platform/testing/unprivileged.h"

// While set, every flock of this process is interrupted by a signal before it is tried, as
// when signals keep coming: this program's own flock stands in for the C library's.
std::atomic<bool> interruptEveryLock{false};

extern "C" int flock(int descriptor, int operation) noexcept {
  if (interruptEveryLock) {
    errno = EINTR;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_flock, descriptor, operation));
}

namespace {

using platform::FileOperation;
using platform::InOutError;

using platform::expectInOutError;

class PosixFileSystem : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
  platform::FileSystem& fs_ = platform::defaultFileSystem();
};

// A file its user may read but not write (root would pass the check, so the opens run in a
// child process as an unprivileged user): opening it for reading and writing is refused,
// opening it for reading reads it, and writing through that fails.
TEST_F(PosixFileSystem, OpenForReadingReadsAFileTheUserMayNotWrite) {
  expectInOutError([&] { fs_.openForReading("missing"); }, "missing", FileOperation::Open,
                   platform::FileError::NotFound);
  const auto user = platform::unprivilegedUser();
  if (!user) GTEST_SKIP() << "no user nobody to run as";
  std::filesystem::permissions(directory_.path(), std::filesystem::perms(0755));
  platform::writeBytes("locked", "abc");
  std::filesystem::permissions("locked", std::filesystem::perms(0444));
  enum Status { Read = 0, CannotDrop, OpenedForWriting, ReadWrong, Wrote, Raised };
  const int status = platform::statusOfChild([&] {
    if (!platform::dropTo(*user)) return int{CannotDrop};
    try {
      fs_.openExisting("locked");
      return int{OpenedForWriting};
    } catch (const InOutError& error) {
      if (error.reason() != platform::FileError::AccessDenied) return int{Raised};
    }
    try {
      auto file = fs_.openForReading("locked");
      char buffer[8];
      if (file->readAt(0, buffer) != 3 || std::string(buffer, 3) != "abc") return int{ReadWrong};
      try {
        file->append(std::string_view("d"));
        return int{Wrote};
      } catch (const InOutError&) {
      }
      file->close();
    } catch (const InOutError&) {
      return int{Raised};
    }
    return int{Read};
  });
  if (status == CannotDrop) GTEST_SKIP() << "cannot drop from root to nobody here";
  EXPECT_EQ(status, Read);
  EXPECT_EQ(platform::readBytes("locked"), "abc");
}

// The system takes two bytes of the four, then refuses the rest.
TEST_F(PosixFileSystem, AWriteTheSystemRefusesIsAWriteError) {
  auto file = fs_.create("data");
  {
    const platform::FileSizeLimit limit(2);
    expectInOutError([&] { file->append(std::string_view("abcd")); }, "data", FileOperation::Write,
                     platform::FileError::FileTooLarge);
  }
  file->close();
  EXPECT_EQ(platform::readBytes("data"), "ab");
}

// A device is no file of the program's, however it is reached.
TEST_F(PosixFileSystem, ALinkToADeviceIsRefused) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", "data");
  expectInOutError([&] { fs_.create("data"); }, "data", FileOperation::Create,
                   platform::FileError::NotRegularFile);
  expectInOutError([&] { fs_.openForReading("data"); }, "data", FileOperation::Open,
                   platform::FileError::NotRegularFile);
  expectInOutError([&] { fs_.checkReplaceable("/dev/full"); }, "/dev/full", FileOperation::Create,
                   platform::FileError::NotRegularFile);
}

// The lock is the directory's own: another process waits for it, at most its patience, and
// has it once the holder lets go; no file is made for it.
TEST_F(PosixFileSystem, TheLockKeepsOutAnotherProcessUntilItIsLetGo) {
  enum Status { Had = 0, KeptOut, WrongError };
  const auto tryInChild = [&] {
    return platform::statusOfChild([&] {
      try {
        fs_.lockDirectoryOf("AllSuccess", std::chrono::milliseconds(50));
        return int{Had};
      } catch (const InOutError& error) {
        const bool keptOut = error.reason() == platform::FileError::LockedElsewhere &&
                             error.operation() == FileOperation::Lock &&
                             error.fileName() == "AllSuccess";
        return int{keptOut ? KeptOut : WrongError};
      }
    });
  };
  {
    const auto lock = fs_.lockDirectoryOf("AllSuccess", std::chrono::seconds(5));
    EXPECT_EQ(tryInChild(), KeptOut);
  }
  EXPECT_EQ(tryInChild(), Had);
  EXPECT_EQ(directory_.entries(), std::vector<std::string>{}) << "no lock file";
}

// However often the wait is interrupted, it ends at its patience, and says that another
// window holds the lock: the try it could not make counts as a try that found it held. In a
// child process whose alarm ends a wait that never would.
TEST_F(PosixFileSystem, TheWaitForTheLockEndsWhenEveryTryIsInterrupted) {
  enum Status { GaveUp = 0, WrongError, Had };
  const int status = platform::statusOfChild([&] {
    ::alarm(20);
    interruptEveryLock = true;
    try {
      fs_.lockDirectoryOf("AllSuccess", std::chrono::milliseconds(200));
      return int{Had};
    } catch (const InOutError& error) {
      return int{error.reason() == platform::FileError::LockedElsewhere ? GaveUp : WrongError};
    }
  });
  EXPECT_EQ(status, GaveUp) << "-1: the alarm ended a wait without end";
  EXPECT_NO_THROW(fs_.lockDirectoryOf("AllSuccess", std::chrono::milliseconds(0)));
}

}  // namespace
