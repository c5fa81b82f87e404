// One action at a time on the game's files for every window of the game in a directory: a
// game from loading the total to saving it, an activation that loads or makes the total,
// an export. Each takes this lock around its file steps, so that no game's count is lost and
// two logged games never mix their moves.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace records {

// How long an action waits for another window's action to end: long enough for any
// action but the longest logged game, short enough that a player is told rather than left
// with a window that does not answer.
inline constexpr std::chrono::milliseconds GameLockPatience{5000};

// Takes the lock of the directory that holds name, waiting at most GameLockPatience.
// Raises InOutError (Lock) naming name: where another window held it throughout, with the
// reason LockedElsewhere worded as the player knows it («его занимает другое окно игры»);
// else as platform::FileSystem::lockDirectoryOf does.
std::unique_ptr<platform::DirectoryLock> lockForAction(platform::FileSystem& fileSystem,
                                                       const std::string& name);

}  // namespace records
