// The running total: the net coins the player has lost over all games and all runs, kept
// as one signed 32-bit little-endian record in the file "AllSuccess" of the current
// directory. Neither operation keeps the file open after it returns.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace records {

inline constexpr const char* RunningTotalFile = "AllSuccess";

// The total in the file. When the file cannot be opened for reading and writing, for
// whatever reason, it is made anew holding current, and current is the total. Bytes after
// the first four are ignored. Raises InOutError: EndOfFile when the file is shorter than
// one record, or the failing step when the file can be neither read nor made anew (a
// directory in its place, say). When what stands under the name is the cause (a short or
// unreadable file, a directory, a loop of links), the message adds that deleting
// "AllSuccess" starts the count afresh.
std::int32_t loadRunningTotal(std::int32_t current, platform::FileSystem& fileSystem);

// The total in the file, or nothing when there is no file; it makes nothing. Raises as
// loadRunningTotal does for a file that is there.
std::optional<std::int32_t> readRunningTotal(platform::FileSystem& fileSystem);

// How long an action of the game waits for another window's action to end: long enough for
// any action but the longest logged game, short enough that a player is told rather than
// left with a window that does not answer.
inline constexpr std::chrono::milliseconds GameLockPatience{5000};

// The lock that every window of the game (and the chart) holds around an action on the
// game's files: that of the directory holding the file at the end of "AllSuccess"'s links,
// so that the windows of every directory whose "AllSuccess" leads to one total take turns.
// Waits up to patience. Raises as platform::FileSystem::lockDirectoryOf does, the error
// naming forFile, the file the action is about; where another window held the lock
// throughout, its reason LockedElsewhere reads as the player knows it: «его занимает другое
// окно игры».
std::unique_ptr<platform::DirectoryLock> lockGameFiles(platform::FileSystem& fileSystem,
                                                       const std::string& forFile,
                                                       std::chrono::milliseconds patience);

// Makes total the file's only record. The old file stays whole until the new one has
// replaced it, so a failure, a crash or a power loss never leaves an empty file behind.
// Raises InOutError naming "AllSuccess" when a step fails; the old total is then kept.
void saveRunningTotal(std::int32_t total, platform::FileSystem& fileSystem);

}  // namespace records
