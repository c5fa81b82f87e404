/*
 * Exercises defaultFileSystem() on real files in a scratch directory. It covers positioned reads
 * and appends, refusal of missing files, directories and closed files, temporary names and their
 * cleanup, file identities, the directory lock across threads, rename and remove. Failures are
 * checked with expectInOutError for the file name, step and FileError they carry.
 */
#include "platform/file_system.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/expect_in_out_error.h"
#include "platform/testing/gone_process.h"
#include "platform/testing/scratch_directory.h"

namespace {

using platform::FileOperation;
using platform::InOutError;

using platform::expectInOutError;

// The tests use relative names, and their checks of directory_.entries() expect those names to
// land in directory_.
class FileSystemTest : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
  platform::FileSystem& fs_ = platform::defaultFileSystem();
};

// "abc" read from offset 1 gives 2 bytes, "bc". The append makes 7 bytes, so reading at 7 gives 0
// (the end). Truncating to 5 leaves "abcde".
TEST_F(FileSystemTest, AppendsGoToTheEndAndReadsArePositioned) {
  platform::writeBytes("data", "abc");
  auto file = fs_.openExisting("data");
  char buffer[8];
  EXPECT_EQ(file->readAt(1, buffer), 2u);
  EXPECT_EQ(std::string(buffer, 2), "bc");
  file->append(std::string_view("defg"));
  EXPECT_EQ(file->size(), 7u);
  EXPECT_EQ(file->readAt(7, buffer), 0u) << "end of file";
  file->truncate(5);
  file->sync();
  file->close();
  EXPECT_EQ(platform::readBytes("data"), "abcde");
}

// create() on an 8-byte file leaves it empty, and a directory is refused with IsDirectory for both
// opening and creating.
TEST_F(FileSystemTest, OpenExistingNeedsTheFileAndCreateEmptiesIt) {
  expectInOutError([&] { fs_.openExisting("missing"); }, "missing", FileOperation::Open,
                   platform::FileError::NotFound);
  platform::writeBytes("old", "12345678");
  fs_.create("old")->close();
  EXPECT_EQ(platform::readBytes("old"), "");
  std::filesystem::create_directory("folder");
  expectInOutError([&] { fs_.openExisting("folder"); }, "folder", FileOperation::Open,
                   platform::FileError::IsDirectory);
  expectInOutError([&] { fs_.create("folder"); }, "folder", FileOperation::Create,
                   platform::FileError::IsDirectory);
}

// After the first close, every step, including a second close, raises NotOpen under its own
// FileOperation.
TEST_F(FileSystemTest, AClosedFileRefusesEveryStep) {
  auto file = fs_.create("data");
  file->close();
  char buffer[4];
  expectInOutError([&] { file->close(); }, "data", FileOperation::Close,
                   platform::FileError::NotOpen);
  expectInOutError([&] { file->readAt(0, buffer); }, "data", FileOperation::Read,
                   platform::FileError::NotOpen);
  expectInOutError([&] { file->append(std::string_view("x")); }, "data", FileOperation::Write,
                   platform::FileError::NotOpen);
}

// Five temporaries closed at once must have five distinct names. The directory must hold exactly
// those five, so making them creates nothing of the target's name. A target in a subdirectory
// keeps its directory prefix.
TEST_F(FileSystemTest, TemporaryFilesAreNewAndNeverShareAName) {
  std::set<std::string> names;
  for (int i = 0; i < 5; ++i) {
    platform::TemporaryFile made = fs_.createTemporaryBeside("AllSuccess");
    EXPECT_EQ(made.name.rfind("AllSuccess.", 0), 0u) << made.name;
    made.file->close();
    names.insert(made.name);
  }
  EXPECT_EQ(names.size(), 5u);
  EXPECT_EQ(directory_.entries().size(), 5u);

  std::filesystem::create_directory("sub");
  platform::TemporaryFile inSub = fs_.createTemporaryBeside("sub/AllSuccess");
  EXPECT_EQ(inSub.name.rfind("sub/AllSuccess.", 0), 0u) << inSub.name;
}

TEST_F(FileSystemTest, CheckReplaceableChangesNothingAndRefusesADirectory) {
  fs_.checkReplaceable("missing");
  EXPECT_FALSE(std::filesystem::exists("missing"));
  platform::writeBytes("data", "keep");
  fs_.checkReplaceable("data");
  EXPECT_EQ(platform::readBytes("data"), "keep");
  std::filesystem::create_directory("folder");
  expectInOutError([&] { fs_.checkReplaceable("folder"); }, "folder", FileOperation::Create,
                   platform::FileError::IsDirectory);
}

// Only the temporary files of that name whose process is gone go: not those of a process
// that runs (this one, another of this user's, or on POSIX another user's), nor files of
// other names, nor a directory of such a name.
TEST_F(FileSystemTest, StaleTemporaryFilesOfTheNameAreRemovedAndNoOthers) {
  // Only names of the form target.tmp.<id>.<number> whose id is a process that no longer runs may
  // go. The kept names vary one part each: a running id, a trailing ".bak", a non-number, a
  // missing number, another target.
  const std::string gone = std::to_string(platform::goneProcessId());
  ASSERT_NE(gone, "0");
  const std::string mine = std::to_string(platform::thisProcessId());
  const platform::RunningChild other;
  ASSERT_NE(other.id(), 0u) << "no child process";
  std::vector<std::string> kept{"AllSuccess",
                                "AllSuccess.tmp." + mine + ".3",
                                "AllSuccess.tmp." + std::to_string(other.id()) + ".2",
                                "AllSuccess.tmp." + gone + ".1.bak",
                                "AllSuccess.tmp." + gone + ".x",
                                "AllSuccess.tmp." + gone,
                                "Zorbent.txt.tmp." + gone + ".1"};
#ifndef _WIN32
  // Process 1 runs on POSIX under another user, so its temporaries must stay.
  kept.push_back("AllSuccess.tmp.1.0");  // init runs, as another user
#endif
  for (const std::string& name : kept) platform::writeBytes(name, "x");
  // Pushed after the loop of writes, so this name becomes a directory rather than a file; it must
  // survive though its name fits.
  kept.push_back("AllSuccess.tmp." + gone + ".9");
  std::filesystem::create_directory(kept.back());
  std::filesystem::create_directory("dir");
  for (const std::string& name :
       {"AllSuccess.tmp." + gone + ".0", "dir/AllSuccess.tmp." + gone + ".7"})
    platform::writeBytes(name, "left by a killed save");
  // Each call cleans only its target's directory, so "dir" needs a call of its own.
  fs_.removeStaleTemporariesBeside("AllSuccess");
  fs_.removeStaleTemporariesBeside("dir/AllSuccess");
  // want is sorted before it is compared with directory_.entries().
  std::vector<std::string> want = kept;
  want.push_back("dir");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(directory_.entries(), want);
  EXPECT_TRUE(std::filesystem::is_empty("dir"));
}

// A file put in its place, or written to, has another identity; looking changes nothing.
// (Within one tick of the system's clock, a write that keeps the size may keep it too.)
TEST_F(FileSystemTest, IdentifyTellsVersionsOfAFileApart) {
  // A missing file has no identity and raises nothing.
  EXPECT_EQ(fs_.identify("missing"), std::nullopt);
  platform::writeBytes("data", "abc");
  const auto first = fs_.identify("data");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size, 3u);
  EXPECT_EQ(fs_.identify("data"), first);
#ifndef _WIN32  // links on Windows need a privilege a player seldom has
  std::filesystem::create_symlink("data", "link");
  EXPECT_EQ(fs_.identify("link"), first) << "a link is the file it leads to";
#endif

  platform::writeBytes("new", "abc");
  fs_.rename("new", "data");
  const auto replaced = fs_.identify("data");
  // The same three bytes renamed into place are another file, so the identity differs even though
  // the size does not.
  EXPECT_NE(replaced, first) << "the same bytes in another file";
  auto file = fs_.openExisting("data");
  file->append(std::string_view("d"));
  file->close();
  // Appending one byte changes the size to 4, so this holds even within one clock tick.
  EXPECT_NE(fs_.identify("data"), replaced) << "written to";
}

// Another thread takes the lock as another process would (a descriptor of its own on POSIX;
// on Windows a mutex is its owning thread's), waits at most its patience, and has it once
// the holder lets go; no file is made for it. The lock is the directory's, whatever name
// reaches it, and another directory's is another lock.
TEST_F(FileSystemTest, TheLockKeepsOutAnotherHolderUntilItIsLetGo) {
  // Each attempt runs on a fresh thread with 50 ms of patience. The returned lock is dropped at
  // once, so a taken lock is let go on that same thread, and any InOutError is copied out for the
  // caller.
  const auto tryInAnotherThread = [&](const std::string& name) {
    std::optional<InOutError> failure;
    std::thread other([&] {
      try {
        fs_.lockDirectoryOf(name, std::chrono::milliseconds(50));
      } catch (const InOutError& error) {
        failure = error;
      }
    });
    other.join();
    return failure;
  };
  std::filesystem::create_directory("sub");
  // An absolute name reaches the same directory as "AllSuccess", so it must meet the same lock.
  const std::string byItsFullName = (directory_.path() / "AllSuccess").string();
  {
    const auto lock = fs_.lockDirectoryOf("AllSuccess", std::chrono::seconds(5));
    const auto keptOut = tryInAnotherThread(byItsFullName);
    ASSERT_TRUE(keptOut) << "had the lock while it was held";
    EXPECT_EQ(keptOut->reason(), platform::FileError::LockedElsewhere) << keptOut->what();
    EXPECT_EQ(keptOut->operation(), FileOperation::Lock);
    EXPECT_EQ(keptOut->fileName(), byItsFullName);
    // "sub" is another directory and so another lock, which can be taken while the first is held.
    const auto elsewhere = tryInAnotherThread("sub/AllSuccess");
    EXPECT_FALSE(elsewhere) << elsewhere->what();
  }
  // The held lock was let go at the end of the block above, so a later attempt succeeds.
  const auto afterward = tryInAnotherThread("AllSuccess");
  EXPECT_FALSE(afterward) << afterward->what();
  // Only "sub" remains, so no lock file was left in the directory.
  EXPECT_EQ(directory_.entries(), std::vector<std::string>{"sub"}) << "no lock file";
}

TEST_F(FileSystemTest, RenameReplacesAndRemoveDeletes) {
  platform::writeBytes("new", "N");
  platform::writeBytes("old", "O");
  fs_.rename("new", "old");
  EXPECT_EQ(platform::readBytes("old"), "N");
  EXPECT_FALSE(std::filesystem::exists("new"));
  // With "new" gone, the failure is NotFound, and the error names "old", the target.
  expectInOutError([&] { fs_.rename("new", "old"); }, "old", FileOperation::Rename,
                   platform::FileError::NotFound);
  fs_.remove("old");
  expectInOutError([&] { fs_.remove("old"); }, "old", FileOperation::Remove,
                   platform::FileError::NotFound);
  // syncDirectoryOf never raises, even for a directory that does not exist.
  fs_.syncDirectoryOf("old");
  fs_.syncDirectoryOf("no/such/directory/file");
}

}  // namespace
