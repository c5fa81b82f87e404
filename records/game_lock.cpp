/*
 * Takes the lock of the directory that holds the running total at the end of its links. A failure
 * is renamed after the file the action is about, and lockForAction words the lock held by another
 * window for the player.
 */
#include "records/game_lock.h"

#include "platform/errors.h"
#include "records/running_total.h"

namespace records {

std::unique_ptr<platform::DirectoryLock> lockGameFiles(platform::FileSystem& fileSystem,
                                                       const std::string& forFile,
                                                       std::chrono::milliseconds patience) {
  // This stays the plain name if resolving the links fails.
  std::string total = RunningTotalFile;
  try {
    total = fileSystem.resolveLinks(RunningTotalFile);
  } catch (const platform::InOutError&) {
    // A loop of links: the link's own directory is locked, and loading reports the loop.
  }
  try {
    return fileSystem.lockDirectoryOf(total, patience);
  } catch (const platform::InOutError& error) {
    // Only the file name changes; operation, reason and system code are kept.
    throw platform::InOutError(forFile, error.operation(), error.reason(), error.systemCode());
  }
}

std::unique_ptr<platform::DirectoryLock> lockForAction(platform::FileSystem& fileSystem,
                                                       const std::string& name) {
  try {
    return lockGameFiles(fileSystem, name, GameLockPatience);
  } catch (const platform::InOutError& error) {
    // Any other reason is raised again unchanged.
    if (error.reason() != platform::FileError::LockedElsewhere) throw;
    throw platform::InOutError(error.fileName(), error.operation(), error.reason(),
                               "его занимает другое окно игры");
  }
}

}  // namespace records
