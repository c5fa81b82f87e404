/*
 * Reads replay's command line in two passes. givenValues walks the words, keeps the last value of
 * each option that takes one in a map, and notes --help or --version. Only when neither was asked
 * for does setValue check and store each value, in the map's alphabetical order. Only after that
 * are the three required options checked. Every refusal is a UsageError whose text is one sentence
 * naming the option. replayLine turns an outcome into the single line replay prints.
 */
#include "bench/replay_args.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "game/rules.h"

namespace bench {

const char* const ReplayHelp =
    "Usage: replay --seed S --stake N --digit D [--log FILE] [--engine fast|plain]\n"
    "Plays one game from a given generator state and prints its outcome in one line.\n"
    "\n"
    "Options:\n"
    "  --seed <S>             The generator's state before the first move, 0 to 4294967295.\n"
    "  --stake <N>            The stake: 10, 20, 30, 40, 50 or 100 coins.\n"
    "  --digit <D>            The digit played, 0 to 255, as the low 8 bits the window takes.\n"
    "  --log <FILE>           Also writes the game's move log to FILE.\n"
    "  --engine <fast|plain>  fast, the window's engine (the default), or plain, the loop of\n"
    "                         one draw a move that defines the game.\n"
    "  -h, --help             Displays this help and exits.\n"
    "  -v, --version          Displays the version and exits.\n";

namespace {

// The only options followed by a value; any other word besides -h, --help, -v and --version is
// unknown.
constexpr const char* ValueOptions[] = {"--seed", "--stake", "--digit", "--log", "--engine"};

bool takesValue(const std::string& option) {
  return std::find(std::begin(ValueOptions), std::end(ValueOptions), option) !=
         std::end(ValueOptions);
}

// A whole decimal number in [0, max], nothing before or after it.
std::uint64_t parseNumber(const std::string& option, const std::string& text, std::uint64_t max) {
  std::uint64_t value = 0;
  // from_chars takes no sign or leading space, so "+5" and " 5" fail. "12x" stops at x and fails
  // the end check. A number beyond 64 bits gives an error rather than wrapping.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max)
    throw UsageError(option + " wants a whole number from 0 to " + std::to_string(max) +
                     ", not \"" + text + "\".");
  return value;
}

// The options' values, the last of each given. Raises UsageError for an unknown option or
// one without its value; sets request for --help and --version.
std::map<std::string, std::string> givenValues(std::span<const std::string> args,
                                               ReplayRequest& request) {
  std::map<std::string, std::string> given;
  bool help = false, version = false;
  // Help and version do not end the walk, so a later unknown option or one missing its value still
  // throws.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "-h" || option == "--help") {
      help = true;
    } else if (option == "-v" || option == "--version") {
      version = true;
    } else if (!takesValue(option)) {
      throw UsageError("Unknown option \"" + option + "\".");
    } else if (i + 1 == args.size()) {
      throw UsageError("Missing value after \"" + option + "\".");
    } else {
      // A repeated option overwrites its earlier value. The next word is taken as the value even
      // if it looks like an option: "--log --seed" names a file "--seed".
      given[option] = args[++i];
    }
  }
  // Help wins when both are given.
  if (help)
    request = ReplayRequest::Help;
  else if (version)
    request = ReplayRequest::Version;
  return given;
}

void setValue(const std::string& option, const std::string& value, ReplayArgs& parsed) {
  if (option == "--seed") {
    parsed.seed = static_cast<std::uint32_t>(parseNumber(option, value, UINT32_MAX));
  } else if (option == "--stake") {
    // Parsing with a ceiling of 100 keeps the cast in range. "25" passes this step but is refused
    // by the table check.
    auto stake = static_cast<std::int32_t>(parseNumber(option, value, 100));
    if (std::find(game::StakeTable.begin(), game::StakeTable.end(), stake) ==
        game::StakeTable.end())
      throw UsageError("--stake must be one of 10, 20, 30, 40, 50, 100, not \"" + value + "\".");
    parsed.stake = stake;
  } else if (option == "--digit") {
    parsed.digit = static_cast<std::uint8_t>(parseNumber(option, value, 255));
  } else if (option == "--log") {
    if (value.empty()) throw UsageError("--log needs a file name.");
    parsed.logFile = value;
  } else if (value == "fast") {
    parsed.engine = Engine::Fast;
  } else if (value == "plain") {
    parsed.engine = Engine::Plain;
  } else {
    throw UsageError("--engine must be fast or plain, not \"" + value + "\".");
  }
}

}  // namespace

ReplayArgs parseReplayArgs(std::span<const std::string> args) {
  ReplayArgs parsed;
  const auto given = givenValues(args, parsed.request);
  // With help or version asked for, no value is checked: "--help --seed x" succeeds.
  if (parsed.request != ReplayRequest::Play) return parsed;
  for (const auto& [option, value] : given) setValue(option, value, parsed);
  // Bad values are found before missing ones, so "--stake 7" reports the stake even though --seed
  // is absent.
  for (const char* required : {"--seed", "--stake", "--digit"})
    if (!given.contains(required)) throw UsageError(std::string(required) + " is missing.");
  return parsed;
}

std::string replayLine(std::int32_t moves, std::int32_t coins, std::int32_t peak,
                       std::int32_t peakMove, bool ruined, std::uint32_t seedAfter) {
  // For example "moves=12 coins=0 peak=130 peakMove=3 ruined=1 seed=4021".
  return "moves=" + std::to_string(moves) + " coins=" + std::to_string(coins) +
         " peak=" + std::to_string(peak) + " peakMove=" + std::to_string(peakMove) +
         " ruined=" + (ruined ? "1" : "0") + " seed=" + std::to_string(seedAfter);
}

}  // namespace bench
