// The names of the temporary files that FileSystem::createTemporaryBeside makes, on every
// system: the target's name, ".tmp.", the id of the process that made it, "." and a counter
// ("AllSuccess.tmp.4711.0"), so that a later process can tell whose a file left behind is.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What every temporary file beside target begins with.
std::string temporaryPrefix(const std::string& target);

// The name of a temporary file beside target made by process, numbered count.
std::string temporaryName(const std::string& target, std::uint64_t process, unsigned count);

// The process that made the temporary file of that name (a directory's entry, without a
// folder), or 0 when the name is not one of a temporary file beginning with prefix.
std::uint64_t makerOfTemporary(const std::string& name, const std::string& prefix);

}  // namespace platform
