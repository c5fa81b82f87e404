// The lock of a directory on Windows: a named mutex whose name is the directory's identity
// (its volume's serial number and its file index), so that every name of one directory (a
// junction, a mapped drive, another case of its letters) meets the same lock, and nothing
// is made in the directory. The system lets go of it when its holder ends, however it ends
// (the next one to take it finds it abandoned, and has it). It is the session's: windows
// of other sessions or machines sharing the directory do not meet it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace platform::win32 {

// Takes the lock of directory, waiting up to patience; raises InOutError (Lock) naming name.
// Where the directory cannot be looked at for want of rights, the lock holds nothing.
// The thread that takes it lets it go: the returned object is destroyed on that thread.
std::unique_ptr<DirectoryLock> lockDirectory(const std::string& directory, const std::string& name,
                                             std::chrono::milliseconds patience);

}  // namespace platform::win32
