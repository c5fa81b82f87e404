// The file work that the file benchmarks time: the long logged game, and a raw write of the
// same number of bytes as the baseline it is measured against.
#pragma once

#include <cstdint>
#include <string>

#include "game/rules.h"

namespace bench {

// Plays seed 77, stake 100, digit 4 (MaxMoves moves, so MaxLoggedMoves records, 40 MB) with
// the window's engine, logged to path through records::MoveLog. Exits on a failure.
game::GameOutcome playLoggedGame(const std::string& path);

// Whether a raw write ends by forcing its bytes to the disk.
enum class ToDisk { No, Yes };

// Writes `bytes` bytes to path, creating or emptying it, in pieces of 1 MiB: the least that
// putting these bytes into a file can cost; with ToDisk::Yes they are forced to the disk
// (fsync) before it returns, the least a file that survives a power cut costs. Exits on a
// failure.
void writeRaw(const std::string& path, std::uint64_t bytes, ToDisk toDisk = ToDisk::No);

}  // namespace bench
