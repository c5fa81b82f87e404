// Saving the total where the file is not a plain file in a writable directory: a link, a
// private file, a directory that refuses new files, a full disk. Each save runs in a child
// process: as an unprivileged user, since root would pass every permission check, or in a
// mount namespace of its own.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/testing/scratch_directory.h"
#include "platform/testing/unprivileged.h"
#include "records/coding.h"
#include "records/running_total.h"
#include "records/testing/record_bytes.h"

namespace {

namespace fs = std::filesystem;
using platform::dropTo;
using platform::Unprivileged;
using platform::unprivilegedUser;

constexpr std::int32_t OldTotal = -40;
constexpr std::int32_t NewTotal = 1000;
constexpr int CannotDrop = 100;  // the child's status when it could not become unprivileged

// What an action did: nothing raised (no reason), or the error it raised.
struct SaveResult {
  std::optional<platform::FileError> reason;
  platform::FileOperation operation = platform::FileOperation::Create;
  int status = 0;
  bool advised = false;  // the message says how to start the count afresh
  std::int32_t total = 0;
};

// Runs action in a child process as user, or as the tests' own user when there is none.
SaveResult runAs(const std::optional<Unprivileged>& user, std::int32_t (*action)()) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {.reason = std::nullopt, .status = -1};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (user && !dropTo(*user)) ::_exit(CannotDrop);
    SaveResult result;
    try {
      result.total = action();
    } catch (const platform::InOutError& error) {
      result.reason = error.reason();
      result.operation = error.operation();
      result.advised = std::string(error.what()).find("удалите") != std::string::npos;
    }
    const bool sent = ::write(pipeEnds[1], &result, sizeof result) == sizeof result;
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  SaveResult result;
  const bool received = ::read(pipeEnds[0], &result, sizeof result) == sizeof result;
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!received && result.status == 0) result.status = -1;
  return result;
}

std::int32_t save() {
  records::saveRunningTotal(NewTotal, platform::defaultFileSystem());
  return NewTotal;
}

struct SaveCase {
  const char* name;
  // Makes the files in the current directory, which the user owns; returns where the
  // total is kept.
  std::string (*prepare)();
  std::optional<platform::FileError> reason;  // none: the save succeeds
  bool isLink = false;
  mode_t mode = 0644;
  // The file that held the total still does, with its inode, links, owner and group.
  bool keepsTheFile = false;
  // Saved by root in the user's directory, where one can.
  bool asRoot = false;

  friend void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }
};

std::string plainFile() {
  platform::writeBytes("AllSuccess", records::recordBytes(OldTotal));
  fs::permissions("AllSuccess", fs::perms(0644));
  return "AllSuccess";
}

std::string linkElsewhere() {
  fs::create_directory("elsewhere");
  platform::writeBytes("elsewhere/total", records::recordBytes(OldTotal));
  fs::permissions("elsewhere/total", fs::perms(0644));
  fs::create_symlink("elsewhere/total", "AllSuccess");
  return "elsewhere/total";
}

std::string privateFile() {
  platform::writeBytes("AllSuccess", records::recordBytes(OldTotal));
  fs::permissions("AllSuccess", fs::perms(0600));
  return "AllSuccess";
}

std::string writableFileInReadOnlyDirectory() {
  plainFile();
  fs::permissions(".", fs::perms(0555));
  return "AllSuccess";
}

std::string readOnlyFile() {
  platform::writeBytes("AllSuccess", records::recordBytes(OldTotal));
  fs::permissions("AllSuccess", fs::perms(0444));
  return "AllSuccess";
}

std::string directoryInPlace() {
  fs::create_directory("AllSuccess");
  return "AllSuccess";
}

// Twelve bytes, and a second name for them: the save rewrites them in place to four.
std::string hardLinkedFile() {
  platform::writeBytes("AllSuccess", records::recordBytes(OldTotal) + "\x01\x02\x03\x04xyzw");
  fs::permissions("AllSuccess", fs::perms(0644));
  fs::create_hard_link("AllSuccess", "twin");
  return "twin";
}

std::string linkLoop() {
  fs::create_symlink("AllSuccess", "AllSuccess");
  return "AllSuccess";
}

void chownAll(const fs::path& directory, const Unprivileged& user) {
  if (::geteuid() != 0) return;
  ::lchown(directory.c_str(), user.uid, user.gid);
  for (const auto& entry : fs::recursive_directory_iterator(directory))
    ::lchown(entry.path().c_str(), user.uid, user.gid);
}

mode_t modeOf(const std::string& name) {
  struct stat status {};
  ::stat(name.c_str(), &status);
  return status.st_mode & 07777;
}

// What a replacement would change of a file: the inode, the links, the owner and group.
std::string whatTheFileIs(const std::string& name) {
  struct stat status {};
  ::stat(name.c_str(), &status);
  return std::to_string(status.st_ino) + " links " + std::to_string(status.st_nlink) + " owner " +
         std::to_string(status.st_uid) + ":" + std::to_string(status.st_gid);
}

class SaveEdgeCase : public testing::TestWithParam<SaveCase> {
 protected:
  void TearDown() override { fs::permissions(directory_.path(), fs::perms(0755)); }

  platform::ScratchDirectory directory_;
};

TEST_P(SaveEdgeCase, SavesWhereTheDescribedWriteWouldOrFailsAsIt) {
  const SaveCase& c = GetParam();
  const std::optional<Unprivileged> user = unprivilegedUser();
  if (!user) GTEST_SKIP() << "no user nobody to run the save as";
  if (c.asRoot && ::geteuid() != 0) GTEST_SKIP() << "a save as root needs root";
  const std::string stored = c.prepare();
  chownAll(directory_.path(), *user);
  const mode_t directoryMode = modeOf(".");
  const std::string fileBefore = whatTheFileIs(stored);

  const SaveResult result = runAs(c.asRoot ? std::nullopt : user, save);
  if (result.status == CannotDrop) GTEST_SKIP() << "cannot drop from root to nobody here";
  ASSERT_EQ(result.status, 0) << "the child process failed";

  if (!c.reason) {
    EXPECT_EQ(result.reason, std::nullopt) << platform::reasonText(*result.reason);
    EXPECT_EQ(platform::readBytes(stored), records::recordBytes(NewTotal));
    EXPECT_EQ(modeOf(stored), c.mode) << std::oct << modeOf(stored);
    if (c.keepsTheFile) {
      EXPECT_EQ(whatTheFileIs(stored), fileBefore);
    }
  } else {
    EXPECT_EQ(result.reason, c.reason)
        << (result.reason ? platform::reasonText(*result.reason) : "no error");
    EXPECT_EQ(result.operation, platform::FileOperation::Create);
    std::error_code notThere;
    if (fs::is_regular_file(stored, notThere)) {
      EXPECT_EQ(platform::readBytes(stored), records::recordBytes(OldTotal));
    }
  }
  EXPECT_EQ(fs::is_symlink("AllSuccess"), c.isLink);
  EXPECT_EQ(modeOf("."), directoryMode);
  // No temporary file is left in either directory.
  for (const auto& entry : fs::recursive_directory_iterator(directory_.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
}

// Loading a total that is there: one the user may not open, or a loop of links, is reported
// with the advice to delete it, and left exactly as it is; only a missing one is made anew.
struct LoadCase {
  const char* name;
  std::string (*prepare)();  // returns what to compare before and after: a file or a link
  std::optional<platform::FileError> reason;  // none: the load gives the total
};

std::string unreadableFile() {
  platform::writeBytes("AllSuccess", records::recordBytes(5000));
  fs::permissions("AllSuccess", fs::perms(0200));
  return "AllSuccess";
}

std::string noFile() {
  return "";
}

std::int32_t load() {
  return records::loadRunningTotal(NewTotal, platform::defaultFileSystem());
}

// Every entry of the current directory: its mode, owner and inode, a file's bytes (read as
// the tests' user), a link's target.
std::map<std::string, std::string> entriesAndContents() {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    struct stat status {};
    ::lstat(name.c_str(), &status);
    std::string what = std::to_string(status.st_mode) + " " + whatTheFileIs(name);
    if (S_ISREG(status.st_mode)) what += " " + platform::readBytes(name);
    if (S_ISLNK(status.st_mode)) what += " -> " + fs::read_symlink(name).string();
    entries[name] = what;
  }
  return entries;
}

class LoadEdgeCase : public testing::TestWithParam<LoadCase> {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_P(LoadEdgeCase, ReportsATotalThatIsThereAndMakesOnlyAMissingOne) {
  const LoadCase& c = GetParam();
  const std::optional<Unprivileged> user = unprivilegedUser();
  if (!user) GTEST_SKIP() << "no user nobody to run the load as";
  c.prepare();
  chownAll(directory_.path(), *user);
  const auto before = entriesAndContents();
  const SaveResult result = runAs(user, load);
  if (result.status == CannotDrop) GTEST_SKIP() << "cannot drop from root to nobody here";
  ASSERT_EQ(result.status, 0) << "the child process failed";
  EXPECT_EQ(result.reason, c.reason)
      << (result.reason ? platform::reasonText(*result.reason) : "no error");
  if (!c.reason) {
    EXPECT_EQ(result.total, NewTotal);
    EXPECT_EQ(platform::readBytes("AllSuccess"), records::recordBytes(NewTotal));
    return;
  }
  EXPECT_EQ(result.operation, platform::FileOperation::Open);
  EXPECT_TRUE(result.advised) << "no advice to delete the file";
  EXPECT_EQ(entriesAndContents(), before) << "the total was touched";
}

INSTANTIATE_TEST_SUITE_P(
    Totals, LoadEdgeCase,
    testing::Values(LoadCase{"Missing", noFile, std::nullopt},
                    LoadCase{"Unreadable", unreadableFile, platform::FileError::AccessDenied},
                    LoadCase{"LinkToItself", linkLoop, platform::FileError::LinkLoop}),
    [](const auto& info) { return info.param.name; });

// A disk of its own that is full: a small tmpfs in a private mount namespace, in a child
// process (needs root, as CI runs). Out of blocks, the new file takes no byte; out of
// inodes, it cannot even be made. Either way the total there is rewritten in place, which
// needs no new block.
struct FullDiskCase {
  const char* name;
  const char* options;  // of the tmpfs
  // Fills the disk from the current directory: blocks with one file, or inodes with many.
  bool (*fill)();

  friend void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }
};

bool fillBlocks() {
  std::ofstream filler("filler", std::ios::binary);
  const std::string piece(4096, 'x');
  for (int i = 0; i < 1024 && filler.write(piece.data(), piece.size()); ++i) {
  }
  return !filler.flush();  // it ran out of room
}

bool fillInodes() {
  for (int i = 0; i < 1000; ++i) {
    const int descriptor = ::open(("f" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0644);
    if (descriptor < 0) return errno == ENOSPC;
    ::close(descriptor);
  }
  return false;
}

class SaveOnAFullDisk : public testing::TestWithParam<FullDiskCase> {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_P(SaveOnAFullDisk, RewritesTheTotalInPlace) {
  const FullDiskCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a disk of its own needs root";
  enum Status {
    Saved = 0,
    NoNamespace,
    NotFilled,
    SaveFailed,
    WrongTotal,
    LeftFiles,
  };
  const int status = platform::statusOfChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        !fs::create_directory("disk") || ::mount("game110", "disk", "tmpfs", 0, c.options) != 0 ||
        ::chdir("disk") != 0)
      return int{NoNamespace};
    platform::writeBytes("AllSuccess", records::recordBytes(OldTotal));
    if (!c.fill()) return int{NotFilled};
    try {
      records::saveRunningTotal(NewTotal, platform::defaultFileSystem());
    } catch (const platform::InOutError&) {
      return int{SaveFailed};
    }
    if (platform::readBytes("AllSuccess") != records::recordBytes(NewTotal)) return int{WrongTotal};
    for (const auto& entry : fs::directory_iterator(".")) {
      if (entry.path().filename().string().find(".tmp.") != std::string::npos)
        return int{LeftFiles};
    }
    return int{Saved};
  });
  if (status == NoNamespace) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(status, Saved);
}

INSTANTIATE_TEST_SUITE_P(Disks, SaveOnAFullDisk,
                         testing::Values(FullDiskCase{"NoBlockLeft", "size=64k", fillBlocks},
                                         FullDiskCase{"NoInodeLeft", "nr_inodes=8", fillInodes}),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Files, SaveEdgeCase,
    testing::Values(
        SaveCase{"PlainFile", plainFile, std::nullopt},
        SaveCase{"LinkToAFileInAnotherDirectory", linkElsewhere, std::nullopt, true},
        SaveCase{"PrivateFileKeepsItsMode", privateFile, std::nullopt, false, 0600},
        SaveCase{"WritableFileInReadOnlyDirectory", writableFileInReadOnlyDirectory, std::nullopt},
        SaveCase{"ReadOnlyFile", readOnlyFile, platform::FileError::AccessDenied},
        SaveCase{"DirectoryInPlace", directoryInPlace, platform::FileError::IsDirectory},
        SaveCase{"LinkToItself", linkLoop, platform::FileError::LinkLoop, true},
        SaveCase{.name = "HardLinkedFileKeepsItsLinks",
                 .prepare = hardLinkedFile,
                 .reason = std::nullopt,
                 .keepsTheFile = true},
        SaveCase{.name = "AnotherUsersFileKeepsItsOwner",
                 .prepare = plainFile,
                 .reason = std::nullopt,
                 .keepsTheFile = true,
                 .asRoot = true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
