// One action at a time on the game's files for every window of the game that shares them: a
// game from loading the total to saving it, an activation that makes the total, an export,
// the chart's reading of the log. Each takes this lock around its file steps, so that no
// game's count is lost and two logged games never mix their moves.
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

// The lock of the directory holding the file at the end of "AllSuccess"'s links, so that
// the windows of every directory whose "AllSuccess" leads to one total take turns (where the
// links form a loop, that of the link's own directory). Waits up to patience. Raises as
// platform::FileSystem::lockDirectoryOf does, the error naming forFile, the file the action
// is about.
std::unique_ptr<platform::DirectoryLock> lockGameFiles(platform::FileSystem& fileSystem,
                                                       const std::string& forFile,
                                                       std::chrono::milliseconds patience);

// The lock of the game's files (lockGameFiles) for an action on name, waiting at most
// GameLockPatience. Raises InOutError (Lock) naming name: where another window held it
// throughout, with the reason LockedElsewhere worded as the player knows it («его занимает
// другое окно игры»); else as platform::FileSystem::lockDirectoryOf does.
std::unique_ptr<platform::DirectoryLock> lockForAction(platform::FileSystem& fileSystem,
                                                       const std::string& name);

}  // namespace records
