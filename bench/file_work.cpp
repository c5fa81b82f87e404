/*
 * Does the file work that the file benchmarks time, with each failure reported on stderr and
 * ending the process with status 1 rather than returning. playLoggedGame plays the seed-77 game
 * with the window's engine through a sink into a records::MoveLog, opened before play and closed
 * after it. writeRaw fills a file with 1 MiB pieces of one byte value, and may flush and force
 * them to the disk.
 */
#include "bench/file_work.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/play_game.h"
#include "records/move_log.h"

namespace bench {

namespace {

// What the file's stream has flushed, forced to the disk as the game's sync forces it.
bool forceToDisk(std::FILE* file) {
#ifdef _WIN32
  return ::_commit(::_fileno(file)) == 0;
#else
  return ::fsync(::fileno(file)) == 0;
#endif
}

}  // namespace

game::GameOutcome playLoggedGame(const std::string& path) {
  records::MoveLog log(path, platform::defaultFileSystem());
  game::SinkTo<records::MoveLog> sink(log);
  log.open();
  game::DigitSource source{.seed = 77};
  const game::GameOutcome outcome = game::playGame(source, 100, 4, true, &sink);
  log.close();
  // Only a game that reaches the move limit logs the full MaxLoggedMoves records that the
  // benchmarks count on.
  if (outcome.moves != game::MaxMoves) {
    std::fprintf(stderr, "bench: the logged game did not reach the move limit\n");
    std::exit(1);
  }
  return outcome;
}

void writeRaw(const std::string& path, std::uint64_t bytes, ToDisk toDisk) {
  static const std::vector<char> piece(std::size_t{1} << 20, '\x5a');
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file != nullptr;
  // The last piece is cut to what remains: 2.5 MiB is written as 1 MiB, 1 MiB and 0.5 MiB.
  for (std::uint64_t done = 0; written && done < bytes; done += piece.size()) {
    const std::size_t size =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), bytes - done));
    written = std::fwrite(piece.data(), 1, size, file) == size;
  }
  // The flush hands the stream's buffer to the system first, since forcing only reaches what the
  // system has been given.
  if (written && toDisk == ToDisk::Yes) written = std::fflush(file) == 0 && forceToDisk(file);
  if (!file || std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "bench: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace bench
