/*
 * Checks how records::lockGameFiles asks the file system for a directory lock: the patience it
 * passes, and how a failed lock surfaces as platform::InOutError. PatienceWatch passes each
 * lockDirectoryOf call on and notes the patience it was given. The fault-injecting file system
 * makes the Lock step fail with a chosen reason. A lock held elsewhere keeps reason
 * LockedElsewhere and operation Lock with its own message, while any other reason stays as the
 * system gave it.
 */
#include "records/running_total.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "platform/testing/scratch_directory.h"

namespace {

using platform::FileError;
using Step = platform::FaultInjectingFileSystem::Step;

// Notes the patience every lock is asked with.
class PatienceWatch : public platform::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  std::unique_ptr<platform::DirectoryLock> lockDirectoryOf(
      const std::string& name, std::chrono::milliseconds patience) override {
    // Noted before forwarding, so the value is kept even when the forwarded lock then fails.
    asked = patience;
    return ForwardingFileSystem::lockDirectoryOf(name, patience);
  }
  std::chrono::milliseconds asked{0};
};

class GameLock : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_F(GameLock, AnActionWaitsFiveSecondsForAnotherWindow) {
  PatienceWatch watch(platform::defaultFileSystem());
  records::lockGameFiles(watch, "Success", records::GameLockPatience);
  // The lock must be asked with five seconds, so a change to GameLockPatience fails here.
  EXPECT_EQ(watch.asked, std::chrono::seconds(5));
}

// The file layer knows only that another process holds the lock; the player is told that
// another window of the game does.
TEST_F(GameLock, ALockHeldThroughoutIsAnotherWindowOfTheGame) {
  platform::FaultInjectingFileSystem faults(platform::defaultFileSystem());
  faults.inject({.step = Step::Lock, .reason = FileError::LockedElsewhere});
  try {
    records::lockGameFiles(faults, "AllSuccess", records::GameLockPatience);
    // Reached only if lockGameFiles returns although the injected Lock fault should make it raise.
    FAIL() << "no error";
  } catch (const platform::InOutError& error) {
    EXPECT_EQ(error.reason(), FileError::LockedElsewhere);
    EXPECT_EQ(error.operation(), platform::FileOperation::Lock);
    EXPECT_EQ(std::string(error.what()),
              "Ошибка ввода-вывода: файл «AllSuccess»: не удалось заблокировать: его занимает "
              "другое окно игры");
  }
}

TEST_F(GameLock, AnyOtherFailureKeepsTheSystemsReason) {
  platform::FaultInjectingFileSystem faults(platform::defaultFileSystem());
  faults.inject({.step = Step::Lock, .reason = FileError::AccessDenied});
  try {
    records::lockGameFiles(faults, "AllSuccess", records::GameLockPatience);
    FAIL() << "no error";
  } catch (const platform::InOutError& error) {
    EXPECT_EQ(error.reason(), FileError::AccessDenied);
    // Only the end of the message is checked, so the system's reason must still be there after the
    // file name and operation.
    EXPECT_NE(std::string(error.what()).find(": доступ запрещён"), std::string::npos)
        << error.what();
  }
}

}  // namespace
