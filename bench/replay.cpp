// replay: plays one game from a given generator state and prints its outcome, for
// reproducing and measuring games outside the window.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "bench/replay_args.h"
#include "game/play_game.h"

namespace {

// Stand-in move log writer: 4-byte little-endian records through stdio's buffer.
class RecordWriter : public game::MoveSink {
 public:
  explicit RecordWriter(const std::string& path)
      : path_(path), file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) fail("create");
  }
  ~RecordWriter() override {
    if (file_) std::fclose(file_);
  }
  void accept(std::span<const std::int32_t> coins) override {
    for (std::int32_t value : coins) {
      auto u = static_cast<std::uint32_t>(value);
      unsigned char bytes[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                static_cast<unsigned char>(u >> 16),
                                static_cast<unsigned char>(u >> 24)};
      if (std::fwrite(bytes, 1, 4, file_) != 4) fail("write");
    }
  }
  void close() {
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) fail("close");
  }

 private:
  [[noreturn]] void fail(const char* step) {
    throw std::runtime_error(path_ + ": cannot " + step + ": " + std::strerror(errno));
  }
  std::string path_;
  std::FILE* file_;
};

int run(const bench::ReplayArgs& args) {
  game::DigitSource source{.seed = args.seed};
  game::GameOutcome outcome;
  if (args.logFile) {
    RecordWriter log(*args.logFile);
    outcome = game::playGame(source, args.stake, args.digit, true, &log);
    log.close();
  } else {
    outcome = game::playGame(source, args.stake, args.digit, false, nullptr);
  }
  std::cout << bench::replayLine(outcome.moves, outcome.coins, outcome.peak, outcome.peakMove,
                                 outcome.ruined, source.seed)
            << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bench::ReplayArgs parsed;
  try {
    parsed = bench::parseReplayArgs(args);
  } catch (const bench::UsageError& error) {
    std::cerr << "replay: " << error.what() << '\n' << bench::ReplayUsage << '\n';
    return 2;
  }
  try {
    return run(parsed);
  } catch (const std::exception& error) {
    std::cerr << "replay: " << error.what() << '\n';
    return 1;
  }
}
