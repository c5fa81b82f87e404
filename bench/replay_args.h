// The command line of the replay tool:
//   replay --seed S --stake N --digit D [--log FILE] [--engine fast|plain]
//   replay --help | --version
// read in the manner of game110-chart's: --help and --version win over any other option,
// but not over one that is unknown or lacks its value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace bench {

// The engine that plays the game: the fast one that the window uses, or the plain loop
// that defines the game.
enum class Engine { Fast, Plain };

// What the command line asks for: a game, or the help or the version printed.
enum class ReplayRequest { Play, Help, Version };

struct ReplayArgs {
  ReplayRequest request = ReplayRequest::Play;
  std::uint32_t seed = 0;
  std::int32_t stake = 0;
  std::uint8_t digit = 0;
  std::optional<std::string> logFile;
  Engine engine = Engine::Fast;
};

// A command line that names no valid game; what() says what is wrong, in one sentence.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* ReplayUsage =
    "replay --seed S --stake N --digit D [--log FILE] [--engine fast|plain]";

// What --help prints, ending in a line feed.
extern const char* const ReplayHelp;

// Parses the arguments after the program name. Throws UsageError.
ReplayArgs parseReplayArgs(std::span<const std::string> args);

// The one line that replay prints, without its line feed.
std::string replayLine(std::int32_t moves, std::int32_t coins, std::int32_t peak,
                       std::int32_t peakMove, bool ruined, std::uint32_t seedAfter);

}  // namespace bench
