#include "records/running_total.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "platform/testing/scratch_directory.h"
#include "platform/testing/step_hook_file_system.h"
#include "records/coding.h"
#include "records/testing/record_bytes.h"

namespace {

using platform::FileOperation;
using platform::InOutError;
using records::loadRunningTotal;
using records::saveRunningTotal;
using Step = platform::FaultInjectingFileSystem::Step;

using records::recordBytes;

const std::string TwelveBytes = recordBytes(42) + recordBytes(-1) + "\x01\x02\x03\x04";

std::vector<std::string> onlyTheTotal() {
  return {"AllSuccess"};
}

class RunningTotal : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
};

struct LoadCase {
  const char* name;
  std::optional<std::string> content;  // none: no file
  std::int32_t current;
  std::optional<std::int32_t> total;  // none: an end-of-file error
  std::string contentAfter;

  friend void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }
};

class Load : public RunningTotal, public testing::WithParamInterface<LoadCase> {};

TEST_P(Load, GivesTheFirstRecordOrCreatesTheFile) {
  const LoadCase& c = GetParam();
  if (c.content) platform::writeBytes("AllSuccess", *c.content);
  if (c.total) {
    EXPECT_EQ(loadRunningTotal(c.current, platform::defaultFileSystem()), *c.total);
  } else {
    try {
      loadRunningTotal(c.current, platform::defaultFileSystem());
      ADD_FAILURE() << "no error";
    } catch (const InOutError& error) {
      EXPECT_TRUE(error.isEndOfFile()) << error.what();
      EXPECT_EQ(error.fileName(), "AllSuccess");
    }
  }
  EXPECT_EQ(platform::readBytes("AllSuccess"), c.contentAfter);
  EXPECT_EQ(directory_.entries(), onlyTheTotal());
}

INSTANTIATE_TEST_SUITE_P(
    Contents, Load,
    testing::Values(
        LoadCase{"MissingIsCreatedHoldingZero", std::nullopt, 0, 0, recordBytes(0)},
        LoadCase{"MissingIsCreatedHoldingCurrent", std::nullopt, -40, -40, "\xD8\xFF\xFF\xFF"},
        LoadCase{"MissingIsCreatedHoldingTheSmallest", std::nullopt, INT32_MIN, INT32_MIN,
                 recordBytes(INT32_MIN)},
        LoadCase{"Empty", "", 7, std::nullopt, ""},
        LoadCase{"OneByte", "\x01", 7, std::nullopt, "\x01"},
        LoadCase{"ThreeBytes", "\x01\x02\x03", 7, std::nullopt, "\x01\x02\x03"},
        LoadCase{"MinusForty", "\xD8\xFF\xFF\xFF", 7, -40, "\xD8\xFF\xFF\xFF"},
        LoadCase{"TwelveBytesGiveTheirFirstFour", TwelveBytes, 7, 42, TwelveBytes},
        LoadCase{"Largest", "\xFF\xFF\xFF\x7F", 7, INT32_MAX, "\xFF\xFF\xFF\x7F"},
        LoadCase{"Smallest", recordBytes(INT32_MIN), 7, INT32_MIN, recordBytes(INT32_MIN)}),
    [](const auto& info) { return info.param.name; });

// Loading finds it there and cannot open it; saving cannot put a file in its place.
TEST_F(RunningTotal, ADirectoryInPlaceOfTheFileIsRefused) {
  std::filesystem::create_directory("AllSuccess");
  for (auto [step, operation] :
       {std::pair{+[] { loadRunningTotal(0, platform::defaultFileSystem()); }, FileOperation::Open},
        std::pair{+[] { saveRunningTotal(5, platform::defaultFileSystem()); },
                  FileOperation::Create}}) {
    try {
      step();
      ADD_FAILURE() << "no error";
    } catch (const InOutError& error) {
      EXPECT_EQ(error.fileName(), "AllSuccess");
      EXPECT_EQ(error.operation(), operation);
      EXPECT_EQ(error.reason(), platform::FileError::IsDirectory);
    }
    EXPECT_TRUE(std::filesystem::is_directory("AllSuccess"));
    EXPECT_EQ(directory_.entries(), onlyTheTotal());
  }
}

TEST_F(RunningTotal, ACreateThatFailsIsReportedAndLeavesNothing) {
  platform::FaultInjectingFileSystem faults{platform::defaultFileSystem()};
  faults.inject({.step = Step::CreateTemporary, .reason = platform::FileError::NoRoom});
  try {
    loadRunningTotal(3, faults);
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "AllSuccess");
    EXPECT_EQ(error.operation(), FileOperation::Create);
    EXPECT_EQ(error.reason(), platform::FileError::NoRoom);
  }
  EXPECT_TRUE(directory_.entries().empty());
}

// Every game loads the total first, so a total that cannot be read stops every game: the
// message says what to do, where deleting the file is what helps.
TEST_F(RunningTotal, ATotalThatCannotBeReadSaysThatDeletingTheFileStartsAfresh) {
  const std::string advice = ". Чтобы начать счёт заново, удалите «AllSuccess».";
  auto loadError = [](platform::FileSystem& fileSystem) {
    try {
      loadRunningTotal(0, fileSystem);
    } catch (const InOutError& error) {
      EXPECT_EQ(error.fileName(), "AllSuccess");
      return std::string(error.what());
    }
    return std::string("no error");
  };
  auto endsWithAdvice = [&](const std::string& message) {
    return message.size() > advice.size() &&
           message.compare(message.size() - advice.size(), advice.size(), advice) == 0;
  };
  platform::writeBytes("AllSuccess", "\x01\x02\x03");
  const std::string shortFile = loadError(platform::defaultFileSystem());
  EXPECT_TRUE(endsWithAdvice(shortFile)) << shortFile;
  EXPECT_NE(shortFile.find("прочитать"), std::string::npos) << "the step is still named";

  std::filesystem::remove("AllSuccess");
  std::filesystem::create_directory("AllSuccess");
  const std::string directory = loadError(platform::defaultFileSystem());
  EXPECT_TRUE(endsWithAdvice(directory)) << directory;

  std::filesystem::remove("AllSuccess");
  platform::FaultInjectingFileSystem noRoom{platform::defaultFileSystem()};
  noRoom.inject({.step = Step::CreateTemporary, .reason = platform::FileError::NoRoom});
  const std::string full = loadError(noRoom);
  EXPECT_EQ(full.find("удалите"), std::string::npos) << "no file to delete: " << full;
}

TEST_F(RunningTotal, SaveLeavesOnlyTheOneRecord) {
  platform::writeBytes("AllSuccess", TwelveBytes);
  for (std::int32_t total : {INT32_MIN, -1, 0, 40, INT32_MAX}) {
    saveRunningTotal(total, platform::defaultFileSystem());
    EXPECT_EQ(platform::readBytes("AllSuccess"), recordBytes(total));
    EXPECT_EQ(loadRunningTotal(12345, platform::defaultFileSystem()), total);
  }
  EXPECT_EQ(directory_.entries(), onlyTheTotal());
}

// Every call that a save makes is failed in turn: the old total stays readable, and the
// temporary file is gone. The directory is synced once, after the rename, and only then.
// A full disk that refuses the new file (making it, filling it, flushing or closing it) is
// no failure: the old file is rewritten in place instead.
TEST_F(RunningTotal, ASaveThatFailsAtAnyStepKeepsTheOldTotal) {
  platform::FaultInjectingFileSystem faults{platform::defaultFileSystem()};
  platform::writeBytes("AllSuccess", recordBytes(-40));
  saveRunningTotal(-40, faults);
  EXPECT_EQ(faults.calls(Step::SyncDirectory), 1) << "the renamed file's directory is synced";
  int failures = 0, savedInPlace = 0;
  for (const platform::FileError reason :
       {platform::FileError::DeviceError, platform::FileError::NoRoom}) {
    for (std::size_t s = 0; s < platform::FaultInjectingFileSystem::StepCount; ++s) {
      const auto step = static_cast<Step>(s);
      const int calls = faults.calls(step);
      for (int call = 1; call <= calls; ++call) {
        SCOPED_TRACE(std::string(platform::stepName(step)) + " call " + std::to_string(call) +
                     ", " + platform::reasonText(reason));
        platform::FaultInjectingFileSystem failing{platform::defaultFileSystem()};
        failing.inject({.step = step, .call = call, .reason = reason, .passBytes = 2});
        const bool ofTheNewFile = step == Step::CreateTemporary || step == Step::Append ||
                                  step == Step::Sync || step == Step::Close;
        if (step == Step::SyncDirectory ||
            (reason == platform::FileError::NoRoom && ofTheNewFile)) {
          // The rename has happened, or the file was rewritten in place: the new total
          // stands, and there is nothing to report.
          EXPECT_NO_THROW(saveRunningTotal(1000, failing));
          EXPECT_EQ(loadRunningTotal(0, platform::defaultFileSystem()), 1000);
          EXPECT_EQ(directory_.entries(), onlyTheTotal());
          savedInPlace += step != Step::SyncDirectory;
          saveRunningTotal(-40, platform::defaultFileSystem());
          continue;
        }
        try {
          saveRunningTotal(1000, failing);
          ADD_FAILURE() << "no error";
        } catch (const InOutError& error) {
          EXPECT_EQ(error.fileName(), "AllSuccess");
          EXPECT_EQ(error.reason(), reason);
        }
        EXPECT_EQ(loadRunningTotal(0, platform::defaultFileSystem()), -40);
        EXPECT_EQ(directory_.entries(), onlyTheTotal());
        EXPECT_EQ(failing.calls(Step::SyncDirectory), 0) << "nothing was renamed";
        ++failures;
      }
    }
  }
  EXPECT_GE(failures, 8) << "check, create, write, flush, close and rename; check and rename";
  EXPECT_EQ(savedInPlace, 4) << "create, write, flush and close of the new file";
}

TEST_F(RunningTotal, TheFirstFailureIsReportedWhenCleaningUpFailsToo) {
  platform::FaultInjectingFileSystem faults{platform::defaultFileSystem()};
  faults.inject({.step = Step::Sync, .reason = platform::FileError::DeviceError});
  faults.inject({.step = Step::Remove, .reason = platform::FileError::Busy});
  platform::writeBytes("AllSuccess", recordBytes(-40));
  try {
    saveRunningTotal(1000, faults);
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.operation(), FileOperation::Flush);
    EXPECT_EQ(error.reason(), platform::FileError::DeviceError);
  }
  EXPECT_EQ(loadRunningTotal(0, platform::defaultFileSystem()), -40);
}

#ifndef _WIN32  // fork and kill are POSIX's; the window's two-process test runs on both
// A save killed at a chosen step: here after its temporary file is written, synced and
// closed, just before the rename. Used in a child process.
class KilledBeforeRename : public platform::StepHookFileSystem {
 public:
  using StepHookFileSystem::StepHookFileSystem;

 private:
  void beforeStep(Step step, const std::string&) override {
    if (step == Step::Rename) ::kill(::getpid(), SIGKILL);
  }
  std::unique_ptr<platform::File> wrap(std::unique_ptr<platform::File> file) override {
    return file;
  }
};

// Three saves killed before their rename: each removes the file the one before it left,
// so one is left, and the next save keeps the total they did not change, saves its own and
// removes the last.
TEST_F(RunningTotal, TheNextSaveRemovesTheFilesOfSavesKilledHalfway) {
  platform::writeBytes("AllSuccess", recordBytes(-40));
  for (int kill = 0; kill < 3; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      KilledBeforeRename killed{platform::defaultFileSystem()};
      saveRunningTotal(1000 + kill, killed);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
  }
  ASSERT_EQ(directory_.entries().size(), 2u) << "the total and one temporary file";
  EXPECT_EQ(loadRunningTotal(0, platform::defaultFileSystem()), -40);
  saveRunningTotal(7, platform::defaultFileSystem());
  EXPECT_EQ(platform::readBytes("AllSuccess"), recordBytes(7));
  EXPECT_EQ(directory_.entries(), onlyTheTotal());
}

// Two processes saving in one directory at once never fail and never leave a broken file.
TEST_F(RunningTotal, TwoProcessesSavingAtOnceKeepTheFileWhole) {
  constexpr int Saves = 100;
  std::vector<pid_t> children;
  for (std::int32_t sign : {1, -1}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int status = 0;
      try {
        for (std::int32_t i = 1; i <= Saves; ++i)
          saveRunningTotal(sign * i, platform::defaultFileSystem());
      } catch (...) {
        status = 1;
      }
      _exit(status);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  const std::int32_t total = loadRunningTotal(0, platform::defaultFileSystem());
  EXPECT_TRUE(total == Saves || total == -Saves) << total;
  EXPECT_EQ(directory_.entries(), onlyTheTotal());
}
#endif

}  // namespace
