#include "platform/replace_file.h"

#include <cerrno>

#include "platform/errors.h"

namespace platform {

namespace {

// The temporary file is the program's own business, so errors speak of the file it
// stands in for.
[[noreturn]] void raiseFor(const std::string& name, const InOutError& error) {
  throw InOutError(name, error.operation(), error.errorCode());
}

// A directory that refuses new files can still hold a file that may be written.
bool refusedByDirectory(const InOutError& error) {
  return error.errorCode() == EACCES || error.errorCode() == EPERM;
}

// Rewrites target where it stands: its first bytes are overwritten, then it is cut to
// size, so a crash leaves the old bytes or the new ones followed by old ones, never an
// empty file. Returns false, having changed nothing, when target cannot be opened.
bool rewriteInPlace(FileSystem& fileSystem, const std::string& target,
                    std::span<const char> contents) {
  std::unique_ptr<File> file;
  try {
    file = fileSystem.openExisting(target);
  } catch (const InOutError&) {
    return false;
  }
  file->writeAt(0, contents);
  file->truncate(contents.size());
  file->sync();
  file->close();
  return true;
}

// Fills the temporary file and renames it over target; on failure removes it.
void moveIntoPlace(FileSystem& fileSystem, TemporaryFile& temporary, const std::string& target,
                   std::span<const char> contents) {
  try {
    temporary.file->append(contents);
    temporary.file->sync();
    temporary.file->close();
    fileSystem.rename(temporary.name, target);
  } catch (const InOutError&) {
    temporary.file.reset();  // closed quietly, if the failure came before close
    try {
      fileSystem.remove(temporary.name);
    } catch (const InOutError&) {
      // The first failure is the one to report; a stray temporary file harms no load.
    }
    throw;
  }
}

}  // namespace

void replaceFile(FileSystem& fileSystem, const std::string& name, std::span<const char> contents) {
  try {
    const std::string target = fileSystem.resolveLinks(name);
    fileSystem.checkReplaceable(target);
    TemporaryFile temporary;
    try {
      temporary = fileSystem.createTemporaryBeside(target);
    } catch (const InOutError& error) {
      if (refusedByDirectory(error) && rewriteInPlace(fileSystem, target, contents)) return;
      throw;
    }
    moveIntoPlace(fileSystem, temporary, target, contents);
    fileSystem.syncDirectoryOf(target);
  } catch (const InOutError& error) {
    raiseFor(name, error);
  }
}

}  // namespace platform
