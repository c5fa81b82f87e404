#include "bench/replay_args.h"

#include <algorithm>
#include <charconv>

#include "game/rules.h"

namespace bench {

namespace {

// A whole decimal number in [0, max], nothing before or after it.
std::uint64_t parseNumber(const std::string& option, const std::string& text, std::uint64_t max) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max)
    throw UsageError(option + " wants a whole number from 0 to " + std::to_string(max) +
                     ", not \"" + text + "\"");
  return value;
}

}  // namespace

ReplayArgs parseReplayArgs(std::span<const std::string> args) {
  ReplayArgs parsed;
  bool haveSeed = false, haveStake = false, haveDigit = false;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
    const std::string& value = args[i + 1];
    if (option == "--seed") {
      parsed.seed = static_cast<std::uint32_t>(parseNumber(option, value, UINT32_MAX));
      haveSeed = true;
    } else if (option == "--stake") {
      auto stake = static_cast<std::int32_t>(parseNumber(option, value, 100));
      if (std::find(game::StakeTable.begin(), game::StakeTable.end(), stake) ==
          game::StakeTable.end())
        throw UsageError("--stake must be one of 10, 20, 30, 40, 50, 100, not \"" + value + "\"");
      parsed.stake = stake;
      haveStake = true;
    } else if (option == "--digit") {
      parsed.digit = static_cast<std::uint8_t>(parseNumber(option, value, 255));
      haveDigit = true;
    } else if (option == "--log") {
      if (value.empty()) throw UsageError("--log needs a file name");
      parsed.logFile = value;
    } else if (option == "--engine") {
      if (value == "fast")
        parsed.engine = Engine::Fast;
      else if (value == "plain")
        parsed.engine = Engine::Plain;
      else
        throw UsageError("--engine must be fast or plain, not \"" + value + "\"");
    } else {
      throw UsageError("unknown option \"" + option + "\"");
    }
  }
  if (!haveSeed) throw UsageError("--seed is missing");
  if (!haveStake) throw UsageError("--stake is missing");
  if (!haveDigit) throw UsageError("--digit is missing");
  return parsed;
}

std::string replayLine(std::int32_t moves, std::int32_t coins, std::int32_t peak,
                       std::int32_t peakMove, bool ruined, std::uint32_t seedAfter) {
  return "moves=" + std::to_string(moves) + " coins=" + std::to_string(coins) +
         " peak=" + std::to_string(peak) + " peakMove=" + std::to_string(peakMove) +
         " ruined=" + (ruined ? "1" : "0") + " seed=" + std::to_string(seedAfter);
}

}  // namespace bench
