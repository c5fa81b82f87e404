// The narrow file-system interface that every file of the program goes through, so that
// tests can put a fault-injecting one in its place. Every failing step raises InOutError
// naming the file, the step and the reason (a FileError); none returns an error code.
// The program's files are regular files, or links to them, or missing: a device, a FIFO, a
// pipe, a socket or a directory of their name is refused (FileError::NotRegularFile,
// IsDirectory for a directory) at once, without waiting on it, and never read, written,
// emptied or replaced. Each system has its own implementation: platform/posix/ and
// platform/win32/.
// Each File is used by one thread at a time; different Files of one FileSystem, and the
// FileSystem itself, may be used from different threads at once (a file written behind
// while another is read).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

// One open file. Reads are positioned (they do not move any write position) and writes
// always go to the end of the file. A File that is destroyed while open is closed without
// reporting errors; call close() to learn of them.
class File {
 public:
  virtual ~File() = default;

  // Reads up to buffer.size() bytes at offset and returns how many it read. It may read
  // fewer than asked even before the end; 0 means the end of the file (or an empty buffer).
  virtual std::size_t readAt(std::uint64_t offset, std::span<char> buffer) = 0;

  // Writes all the bytes at the end of the file. When it raises, the file may hold a
  // leading part of them: the caller decides what to keep (truncate()).
  virtual void append(std::span<const char> bytes) = 0;

  // Writes all the bytes over the file's own from offset on, for a file that must be
  // rewritten where it stands. When it raises, a leading part of them may be written.
  virtual void writeAt(std::uint64_t offset, std::span<const char> bytes) = 0;

  // The size of the file in bytes now.
  virtual std::uint64_t size() = 0;

  // Cuts the file to size bytes.
  virtual void truncate(std::uint64_t size) = 0;

  // Forces the written bytes to the disk (fsync, FlushFileBuffers).
  virtual void sync() = 0;

  // Releases the file. It counts as closed even when this raises; a second close and every
  // step after it raise InOutError with FileError::NotOpen.
  virtual void close() = 0;

  // The name the file was opened by, for messages.
  virtual const std::string& name() const = 0;
};

// A new file of a unique name, the first step of replacing a file as a whole.
struct TemporaryFile {
  std::string name;
  std::unique_ptr<File> file;
};

// Which version of a file is there: a file written or replaced since has another.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The lock of a directory, held while the object lives.
class DirectoryLock {
 public:
  virtual ~DirectoryLock() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading and writing.
  virtual std::unique_ptr<File> openExisting(const std::string& name) = 0;

  // Opens an existing file for reading only, so that a file the user may not write can be
  // read; its writing calls raise InOutError. Raises as openExisting() does.
  virtual std::unique_ptr<File> openForReading(const std::string& name) = 0;

  // Creates the file, or empties it if it exists, and opens it for reading and writing.
  virtual std::unique_ptr<File> create(const std::string& name) = 0;

  // Creates a new, empty file in the same directory as target whose name no other file has,
  // not even one made at the same moment by another process; raises as create() does. It
  // has target's permission bits where target exists and the system allows. Its name tells
  // which process made it, for removeStaleTemporariesBeside().
  virtual TemporaryFile createTemporaryBeside(const std::string& target) = 0;

  // The file that writing to name writes: name itself, or where name is a symbolic link
  // the file its links lead to (a relative link counts from the link's directory), which
  // need not exist. Raises InOutError with FileError::LinkLoop for a loop of links.
  virtual std::string resolveLinks(const std::string& name) = 0;

  // Raises what create(name) would raise because of the file already there (a directory,
  // a device, a file that may not be written), without creating, emptying or changing
  // anything. A missing file passes.
  virtual void checkReplaceable(const std::string& name) = 0;

  // Whether renaming a file made by createTemporaryBeside(name) over name would lose what
  // name is besides its bytes, so that name must be rewritten where it stands instead: name
  // is a regular file that has other hard links (they would keep the old bytes), or whose
  // owner or group is not the one a file this process makes there gets (another user's file
  // that this process may write, say as root). name is no link: callers resolve links first.
  // False for a missing file, for anything but a regular file, and where the system cannot
  // tell. Changes nothing and never raises.
  virtual bool mustRewriteInPlace(const std::string& name) noexcept = 0;

  // Removes the files that createTemporaryBeside(target) made, in this process or another,
  // and that were left behind by a process that no longer runs (one killed between making
  // such a file and renaming or removing it). A file of a process still running is left,
  // whatever it holds, and so is every file of another name. Best effort: a file that cannot
  // be looked at or removed stays, and it never raises.
  virtual void removeStaleTemporariesBeside(const std::string& target) noexcept = 0;

  // The identity of the file name (the file its links lead to), or nothing when there is
  // none. Raises InOutError (Open) where name is no regular file or cannot be looked at.
  virtual std::optional<FileIdentity> identify(const std::string& name) = 0;

  // Takes the exclusive advisory lock of the directory that holds name, which every process
  // of the program takes around an action on its files, waiting up to patience for another
  // holder to let go. Makes nothing in the directory. Where the directory cannot be locked
  // at all (its user may not read it, its file system keeps no such locks) the lock holds
  // nothing. Raises InOutError (Lock) naming name: FileError::LockedElsewhere when the
  // wait ran out, else the system's reason. The lock is let go on the thread that took it.
  virtual std::unique_ptr<DirectoryLock> lockDirectoryOf(const std::string& name,
                                                         std::chrono::milliseconds patience) = 0;

  // Renames from to to, replacing to at once if it exists.
  virtual void rename(const std::string& from, const std::string& to) = 0;

  virtual void remove(const std::string& name) = 0;

  // Forces the directory entry of name to the disk, after a rename. Best effort: where the
  // system cannot do this it does nothing, and it never raises.
  virtual void syncDirectoryOf(const std::string& name) noexcept = 0;
};

// The real file system of the process. Names are relative to the current directory.
FileSystem& defaultFileSystem();

}  // namespace platform
