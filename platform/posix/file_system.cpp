// The POSIX file system behind defaultFileSystem().
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/system_error.h"
#include "platform/temporary_names.h"

namespace platform {

namespace {

// Files are made with the usual permissions, less the process's umask.
constexpr mode_t NewFileMode = 0666;

// Repeats a system call that a signal interrupted.
template <class Call>
auto retryOnInterrupt(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

class PosixFile : public File {
 public:
  PosixFile(std::string name, int descriptor) : name_(std::move(name)), descriptor_(descriptor) {}
  ~PosixFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  std::size_t readAt(std::uint64_t offset, std::span<char> buffer) override {
    requireOpen(FileOperation::Read);
    ssize_t got = retryOnInterrupt([&] {
      return ::pread(descriptor_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    });
    if (got < 0) fail(FileOperation::Read);
    return static_cast<std::size_t>(got);
  }

  void append(std::span<const char> bytes) override {
    requireOpen(FileOperation::Write);
    while (!bytes.empty()) {
      ssize_t put =
          retryOnInterrupt([&] { return ::write(descriptor_, bytes.data(), bytes.size()); });
      if (put < 0) fail(FileOperation::Write);
      if (put == 0) throw InOutError(name_, FileOperation::Write, FileError::NoRoom);
      bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
  }

  // Every write of the file goes to the end (O_APPEND), which pwrite obeys on Linux, so the
  // flag is lifted for this write alone; a File is used by one thread at a time.
  void writeAt(std::uint64_t offset, std::span<const char> bytes) override {
    requireOpen(FileOperation::Write);
    const int flags = ::fcntl(descriptor_, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_APPEND) != 0)
      fail(FileOperation::Write);
    while (!bytes.empty()) {
      ssize_t put = retryOnInterrupt([&] {
        return ::pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
      });
      if (put <= 0) {
        const int error = put < 0 ? errno : ENOSPC;
        ::fcntl(descriptor_, F_SETFL, flags);
        throw systemError(name_, FileOperation::Write, error);
      }
      bytes = bytes.subspan(static_cast<std::size_t>(put));
      offset += static_cast<std::uint64_t>(put);
    }
    if (::fcntl(descriptor_, F_SETFL, flags) != 0) fail(FileOperation::Write);
  }

  std::uint64_t size() override {
    requireOpen(FileOperation::Read);
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) fail(FileOperation::Read);
    return static_cast<std::uint64_t>(status.st_size);
  }

  void truncate(std::uint64_t size) override {
    requireOpen(FileOperation::Write);
    if (retryOnInterrupt([&] { return ::ftruncate(descriptor_, static_cast<off_t>(size)); }) != 0)
      fail(FileOperation::Write);
  }

  void sync() override {
    requireOpen(FileOperation::Flush);
    if (retryOnInterrupt([&] { return ::fsync(descriptor_); }) != 0) fail(FileOperation::Flush);
  }

  void close() override {
    requireOpen(FileOperation::Close);
    int descriptor = descriptor_;
    descriptor_ = -1;
    // Linux releases the descriptor even when close fails, so it is never retried.
    if (::close(descriptor) != 0) fail(FileOperation::Close);
  }

  const std::string& name() const override { return name_; }

 private:
  void requireOpen(FileOperation operation) const {
    if (descriptor_ < 0) throw InOutError(name_, operation, FileError::NotOpen);
  }
  [[noreturn]] void fail(FileOperation operation) const {
    throw systemError(name_, operation, errno);
  }

  std::string name_;
  int descriptor_;
};

// The reason a file that is there is refused, if it is.
std::optional<FileError> refusalOf(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  return S_ISDIR(mode) ? FileError::IsDirectory : FileError::NotRegularFile;
}

// Why open(name) failed with error: a socket cannot be opened at all, nor a FIFO without a
// reader for writing, and the player is better told what is there.
InOutError openFailure(const std::string& name, FileOperation operation, int error) {
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
    return InOutError(name, operation, FileError::NotRegularFile);
  return systemError(name, operation, error);
}

// Writes always go to the end (O_APPEND); reads are positioned, so the two never interfere.
// O_NONBLOCK keeps a FIFO or a device from holding the caller up in the open, and anything
// but a regular file is refused before a byte is read or written; the flag is then lifted,
// so that reads and writes wait as usual on every file system.
int openDescriptor(const std::string& name, int flags, FileOperation operation) {
  const int descriptor = retryOnInterrupt([&] {
    return ::open(name.c_str(), flags | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, NewFileMode);
  });
  if (descriptor < 0) throw openFailure(name, operation, errno);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    const int error = errno;
    ::close(descriptor);
    throw systemError(name, operation, error);
  }
  if (const auto refusal = refusalOf(status.st_mode)) {
    ::close(descriptor);
    throw InOutError(name, operation, *refusal);
  }
  if (::fcntl(descriptor, F_SETFL, O_APPEND) == 0) return descriptor;
  const int error = errno;
  ::close(descriptor);
  throw systemError(name, operation, error);
}

std::unique_ptr<File> openFile(const std::string& name, int flags, FileOperation operation) {
  return std::make_unique<PosixFile>(name, openDescriptor(name, flags, operation));
}

// Gives the new file the permission bits of the one it will replace. Best effort: a file
// system without them keeps its own.
void copyModeOf(const std::string& target, int descriptor) {
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0) ::fchmod(descriptor, status.st_mode & 07777);
}

std::string directoryOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

std::string baseNameOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string pathIn(const std::string& directory, const std::string& entry) {
  if (directory == ".") return entry;
  return directory == "/" ? "/" + entry : directory + "/" + entry;
}

// A process that exists but is another user's answers EPERM: it runs.
bool isRunning(pid_t process) {
  return process == ::getpid() || ::kill(process, 0) == 0 || errno != ESRCH;
}

// The group a file made in directory gets: the directory's own where it passes it on (its
// set-group-ID bit), else the process's.
gid_t groupOfNewFileIn(const std::string& directory) {
  struct stat status {};
  if (::stat(directory.c_str(), &status) == 0 && (status.st_mode & S_ISGID)) return status.st_gid;
  return ::getegid();
}

// flock on the directory's own descriptor: it makes no file in the player's directory,
// and the system lets it go when the process ends, however it ends. -1 holds nothing.
class PosixDirectoryLock : public DirectoryLock {
 public:
  explicit PosixDirectoryLock(int descriptor) : descriptor_(descriptor) {}
  ~PosixDirectoryLock() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  PosixDirectoryLock(const PosixDirectoryLock&) = delete;
  PosixDirectoryLock& operator=(const PosixDirectoryLock&) = delete;

 private:
  int descriptor_;
};

// A directory its user may not read (only search), or on a file system that keeps no such
// locks (NFS emulates them with locks that need a file open for writing): there the game
// goes on without the lock, as before there was one, rather than not at all.
bool locksUnavailable(int error) {
  return error == EACCES || error == ENOLCK || error == EBADF || error == EINVAL ||
         error == EOPNOTSUPP;
}

// Asked for again and again rather than waited for, so that the wait can end: a holder lets
// go between its actions only for moments, which a short pause does not miss.
std::unique_ptr<DirectoryLock> lockDirectory(const std::string& directory, const std::string& name,
                                             std::chrono::milliseconds patience) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::microseconds LongestPause{1000};
  const int descriptor = retryOnInterrupt(
      [&] { return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (descriptor < 0) {
    if (locksUnavailable(errno)) return std::make_unique<PosixDirectoryLock>(-1);
    throw systemError(name, FileOperation::Lock, errno);
  }
  auto lock = std::make_unique<PosixDirectoryLock>(descriptor);
  const Clock::time_point deadline = Clock::now() + patience;
  for (std::chrono::microseconds pause{50};; pause = std::min(2 * pause, LongestPause)) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return lock;
    const int error = errno;
    if (locksUnavailable(error)) return std::make_unique<PosixDirectoryLock>(-1);
    if (error != EWOULDBLOCK && error != EINTR) throw systemError(name, FileOperation::Lock, error);
    // An interrupted try is tried again at once, but no later than the deadline, however
    // often the interruptions come.
    if (Clock::now() >= deadline)
      throw InOutError(name, FileOperation::Lock, FileError::LockedElsewhere);
    if (error != EINTR) std::this_thread::sleep_for(pause);
  }
}

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<File> openExisting(const std::string& name) override {
    return openFile(name, O_RDWR, FileOperation::Open);
  }

  std::unique_ptr<File> openForReading(const std::string& name) override {
    return openFile(name, O_RDONLY, FileOperation::Open);
  }

  // Emptied only once it is known to be a regular file: O_TRUNC would empty whatever is
  // there.
  std::unique_ptr<File> create(const std::string& name) override {
    const int descriptor = openDescriptor(name, O_RDWR | O_CREAT, FileOperation::Create);
    if (retryOnInterrupt([&] { return ::ftruncate(descriptor, 0); }) != 0) {
      const int error = errno;
      ::close(descriptor);
      throw systemError(name, FileOperation::Create, error);
    }
    return std::make_unique<PosixFile>(name, descriptor);
  }

  // The name holds the process id and a counter, and O_EXCL refuses a name taken by any
  // other file (one left behind by a crash, say): then the next counter is tried.
  TemporaryFile createTemporaryBeside(const std::string& target) override {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = temporaryPrefix(target) + std::to_string(::getpid()) + ".";
    for (int attempt = 0;; ++attempt) {
      std::string name = prefix + std::to_string(counter++);
      try {
        int descriptor = openDescriptor(name, O_RDWR | O_CREAT | O_EXCL, FileOperation::Create);
        copyModeOf(target, descriptor);
        return {name, std::make_unique<PosixFile>(name, descriptor)};
      } catch (const InOutError& error) {
        if (error.reason() != FileError::Exists || attempt >= 100) throw;
      }
    }
  }

  std::string resolveLinks(const std::string& name) override {
    constexpr int MaxLinks = 40;  // as the kernel follows
    std::string resolved = name;
    for (int links = 0; links <= MaxLinks; ++links) {
      struct stat status {};
      if (::lstat(resolved.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return resolved;
      std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
      const ssize_t length = ::readlink(resolved.c_str(), target.data(), target.size());
      // A link that vanished or changed under us: the later steps report what is there.
      if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return resolved;
      target.resize(static_cast<std::size_t>(length));
      const std::size_t slash = resolved.rfind('/');
      resolved = (!target.empty() && target.front() == '/') || slash == std::string::npos
                     ? target
                     : resolved.substr(0, slash + 1) + target;
    }
    throw systemError(name, FileOperation::Create, ELOOP);
  }

  // What is there is looked at before it is opened, so that a device is never opened;
  // opening a regular file for writing without O_CREAT or O_TRUNC changes nothing, and fails
  // exactly where creating would fail because of its permissions.
  void checkReplaceable(const std::string& name) override {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
      if (errno == ENOENT) return;
      throw systemError(name, FileOperation::Create, errno);
    }
    if (const auto refusal = refusalOf(status.st_mode))
      throw InOutError(name, FileOperation::Create, *refusal);
    const int descriptor = retryOnInterrupt(
        [&] { return ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (descriptor < 0) throw openFailure(name, FileOperation::Create, errno);
    ::close(descriptor);
  }

  bool mustRewriteInPlace(const std::string& name) noexcept override {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if (status.st_nlink > 1 || status.st_uid != ::geteuid()) return true;
    try {
      return status.st_gid != groupOfNewFileIn(directoryOf(name));
    } catch (...) {  // no memory for the directory's name
      return false;
    }
  }

  // The process id in the name tells whose a file is; one whose process is gone is no one's.
  // A process id that the system has since given to another process keeps the file until
  // that process ends too.
  void removeStaleTemporariesBeside(const std::string& target) noexcept override {
    try {
      const std::string directory = directoryOf(target);
      const std::string prefix = temporaryPrefix(baseNameOf(target));
      std::vector<std::string> stale;
      {
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
        if (!listing) return;
        while (const dirent* entry = ::readdir(listing.get())) {
          const auto maker = static_cast<pid_t>(makerOf(entry->d_name, prefix));
          if (maker > 0 && !isRunning(maker)) stale.emplace_back(pathIn(directory, entry->d_name));
        }
      }
      for (const std::string& path : stale) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(path.c_str());
      }
    } catch (...) {  // no memory for the names: they stay for the next time
    }
  }

  std::optional<FileIdentity> identify(const std::string& name) override {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
      if (errno == ENOENT) return std::nullopt;
      throw systemError(name, FileOperation::Open, errno);
    }
    if (const auto refusal = refusalOf(status.st_mode))
      throw InOutError(name, FileOperation::Open, *refusal);
    return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                        .inode = static_cast<std::uint64_t>(status.st_ino),
                        .size = static_cast<std::uint64_t>(status.st_size),
                        .modifiedSeconds = status.st_mtim.tv_sec,
                        .modifiedNanoseconds = status.st_mtim.tv_nsec};
  }

  std::unique_ptr<DirectoryLock> lockDirectoryOf(const std::string& name,
                                                 std::chrono::milliseconds patience) override {
    return lockDirectory(directoryOf(name), name, patience);
  }

  void rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0)
      throw systemError(to, FileOperation::Rename, errno);
  }

  void remove(const std::string& name) override {
    if (::unlink(name.c_str()) != 0) throw systemError(name, FileOperation::Remove, errno);
  }

  void syncDirectoryOf(const std::string& name) noexcept override {
    int descriptor = ::open(directoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
  }
};

}  // namespace

FileSystem& defaultFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

}  // namespace platform
