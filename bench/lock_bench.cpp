// lock_bench: the file steps of a game with the lock that every window takes around them,
// against the same steps without it, side by side in one run, in the same directory: load
// "AllSuccess", play a game of stake 10 with the log off, save the total, 200 times.
//   lock_bench [DIR]     (the current directory unless given)
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/timing.h"
#include "game/play_game.h"
#include "platform/file_system.h"
#include "records/running_total.h"

namespace {

constexpr int Games = 200;

// Games played one after another as the window plays them, each inside around(steps).
void playGames(const std::function<void(const std::function<void()>&)>& around) {
  platform::FileSystem& files = platform::defaultFileSystem();
  game::DigitSource digits{.seed = 11};
  for (int i = 0; i < Games; ++i) {
    around([&] {
      std::int32_t sum = records::loadRunningTotal(0, files);
      const game::GameOutcome outcome = game::playGame(digits, 10, 5, false, nullptr);
      sum += 10 - outcome.coins;
      records::saveRunningTotal(sum, files);
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: lock_bench [DIR]\n");
    return 2;
  }
  const std::string dir = argc == 2 ? argv[1] : ".";
  std::filesystem::current_path(dir);  // the total is kept in the current directory
  const auto unlocked = [] { playGames([](const auto& steps) { steps(); }); };
  const auto locked = [] {
    playGames([](const auto& steps) {
      const auto lock = records::lockGameFiles(
          platform::defaultFileSystem(), records::RunningTotalFile, records::GameLockPatience);
      steps();
    });
  };
  const bench::PairTimes times = bench::timePair(unlocked, 9, locked, 9);
  bench::printPair(std::to_string(Games) + " games' file steps, under the lock or not, in " + dir,
                   "unlocked", "locked", times, false, "(at most 1.05)");
  std::remove(records::RunningTotalFile);
  return 0;
}
