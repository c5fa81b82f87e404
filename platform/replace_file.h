// Replacing a small file as a whole, so that a crash or a power loss at any moment leaves
// either the old content or the new, never an empty or half-written file.
#pragma once

#include <span>
#include <string>

#include "platform/file_system.h"

namespace platform {

// Makes contents the whole of the file name: writes them to a new file of a unique name in
// the same directory (two processes saving at once never share one), with the old file's
// permission bits, forces it to the disk, renames it over name and forces the directory
// entry to the disk where the system can. Where name is a symbolic link, the file it leads
// to is the one replaced, and the link stays. Fails as creating name would where name
// cannot be written (a directory, a device, a FIFO, a read-only file), before anything is
// made. Where the directory refuses new files but name may be written, name is rewritten
// in place instead; so it is where the disk or the quota has no room for the new file and
// name is a regular file at least as long as contents, which needs no new block. When any
// step fails, the new file is removed, name keeps its old content, and InOutError naming
// name and the failing step is raised.
void replaceFile(FileSystem& fileSystem, const std::string& name, std::span<const char> contents);

}  // namespace platform
