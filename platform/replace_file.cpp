#include "platform/replace_file.h"

#include "platform/errors.h"

namespace platform {

namespace {

// The temporary file is the program's own business, so errors speak of the file it
// stands in for.
[[noreturn]] void raiseFor(const std::string& name, const InOutError& error) {
  throw InOutError(name, error.operation(), error.reason(), error.systemCode());
}

// A directory that refuses new files can still hold a file that may be written.
bool refusedByDirectory(const InOutError& error) {
  return error.reason() == FileError::AccessDenied || error.reason() == FileError::NotPermitted;
}

// A full disk or quota refuses the new file's blocks, not the ones the old file holds.
bool outOfRoom(const InOutError& error) {
  return error.reason() == FileError::NoRoom || error.reason() == FileError::QuotaExceeded;
}

// Rewrites target where it stands: its first bytes are overwritten, then it is cut to
// size, so a crash leaves the old bytes or the new ones followed by old ones, never an
// empty file. Returns false, having changed nothing, when target cannot be opened or, with
// withinItsSize, is shorter than contents: then the rewrite would need room of its own.
bool rewriteInPlace(FileSystem& fileSystem, const std::string& target,
                    std::span<const char> contents, bool withinItsSize) {
  std::unique_ptr<File> file;
  try {
    file = fileSystem.openExisting(target);
  } catch (const InOutError&) {
    return false;
  }
  if (withinItsSize && file->size() < contents.size()) return false;
  file->writeAt(0, contents);
  file->truncate(contents.size());
  file->sync();
  file->close();
  return true;
}

// Removes the temporary file after a failure, which is the one to report.
void discard(FileSystem& fileSystem, TemporaryFile& temporary) {
  temporary.file.reset();  // closed quietly, if the failure came before close
  try {
    fileSystem.remove(temporary.name);
  } catch (const InOutError&) {
    // A stray temporary file harms no load.
  }
}

// Replaces target by a new file, or where there is no room for one rewrites target in
// place; on failure no temporary file is left.
void replaceByNewFile(FileSystem& fileSystem, const std::string& target,
                      std::span<const char> contents) {
  TemporaryFile temporary;
  try {
    temporary = fileSystem.createTemporaryBeside(target);
  } catch (const InOutError& error) {
    if (refusedByDirectory(error) && rewriteInPlace(fileSystem, target, contents, false)) return;
    if (outOfRoom(error) && rewriteInPlace(fileSystem, target, contents, true)) return;
    throw;
  }
  try {
    temporary.file->append(contents);
    temporary.file->sync();
    temporary.file->close();
  } catch (const InOutError& error) {
    discard(fileSystem, temporary);
    if (outOfRoom(error) && rewriteInPlace(fileSystem, target, contents, true)) return;
    throw;
  }
  try {
    fileSystem.rename(temporary.name, target);
  } catch (const InOutError&) {
    discard(fileSystem, temporary);
    throw;
  }
  fileSystem.syncDirectoryOf(target);
}

}  // namespace

void replaceFile(FileSystem& fileSystem, const std::string& name, std::span<const char> contents) {
  try {
    const std::string target = fileSystem.resolveLinks(name);
    fileSystem.checkReplaceable(target);
    replaceByNewFile(fileSystem, target, contents);
  } catch (const InOutError& error) {
    raiseFor(name, error);
  }
}

}  // namespace platform
