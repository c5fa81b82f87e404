#include "records/game_lock.h"

#include "platform/errors.h"

namespace records {

std::unique_ptr<platform::DirectoryLock> lockForAction(platform::FileSystem& fileSystem,
                                                       const std::string& name) {
  try {
    return fileSystem.lockDirectoryOf(name, GameLockPatience);
  } catch (const platform::InOutError& error) {
    if (error.reason() != platform::FileError::LockedElsewhere) throw;
    throw platform::InOutError(error.fileName(), error.operation(), error.reason(),
                               "его занимает другое окно игры");
  }
}

}  // namespace records
