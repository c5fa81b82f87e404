// Replacing a file as a whole, so that a crash or a power loss at any moment leaves either
// the old content or the new, never an empty or half-written file.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/file_system.h"

namespace platform {

// Makes contents the whole of the small file name: writes them to a new file of a unique
// name in the same directory (two processes saving at once never share one), with the old
// file's permission bits, forces it to the disk, renames it over name and forces the
// directory entry to the disk where the system can. Where name is a symbolic link, the file
// it leads to is the one replaced, and the link stays. Fails as creating name would where
// name cannot be written (a directory, a device, a FIFO, a read-only file), before anything
// is made. Temporary files of name that processes no longer running left behind are
// removed first.
//
// Where a new file would lose what name is (its other hard links, its owner or group:
// FileSystem::mustRewriteInPlace), name is rewritten in place instead, and so it is where
// the directory refuses new files but name may be written, or where the disk, the quota or
// the file-size limit has no room for the new file and name is a regular file at least as
// long as contents, which needs no new block. In place, the first bytes are overwritten,
// the file is cut to the size of contents and forced to the disk.
//
// When any step fails, the new file is removed, name keeps its old content, and InOutError
// naming name and the failing step is raised.
void replaceFile(FileSystem& fileSystem, const std::string& name, std::span<const char> contents);

// A file written bit by bit that replaces name as a whole once it is done, for contents too
// large to hold in memory (the report). The new bytes go to a new file beside name, which
// putInPlace() renames over it; until then name keeps its old content, and a Replacement
// that goes away before putInPlace(), for whatever reason (an error, no memory), removes its
// file. Where name is a symbolic link, the file it leads to is replaced and the link stays.
// A new file is always made, even where name has other hard links, which keep the old
// content: the file is never seen half-written.
class Replacement {
 public:
  // Resolves the links of name, fails as creating name would where name cannot be written,
  // removes the temporary files of name left by processes no longer running, and makes the
  // new file, with name's permission bits. Raises InOutError naming name.
  Replacement(FileSystem& fileSystem, const std::string& name);
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  // The new file, empty, to be written at its end; its errors name name. Once only.
  std::unique_ptr<File> takeFile();

  // Renames the new file over name and forces the directory entry to the disk where the
  // system can. REQUIRES: the file was forced to the disk and closed. When the rename fails
  // the new file is removed and InOutError (Rename) naming name is raised.
  void putInPlace();

 private:
  FileSystem& fileSystem_;
  std::string name_;    // as the caller named it, for messages
  std::string target_;  // the file at the end of name's links
  TemporaryFile temporary_;
  bool inPlace_ = false;
};

}  // namespace platform
