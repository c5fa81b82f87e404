// Many games in a row through the window, as a player would type them: random stakes and
// digits from a known generator state, every thousandth game logged. The total in
// "AllSuccess" must be the sum of the games' losses worked out apart from the window, and
// resident memory must stay flat. GAME110_LOAD_GAMES sets the number of games (default
// 5000; the README's figure comes from 100000).
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "game/plain_game.h"
#include "game/play_game.h"
#include "game/texts.h"
#include "platform/forms/testing/error_report_closer.h"
#include "window/testing/form1_fixture.h"

namespace {

using platform::readBytes;
using records::recordBytes;
using window::testing::Form1Test;

constexpr int LoggedEvery = 1000;
constexpr int MemoryBaselineGames = 1000;
// Games this short are also played with the plain loop, which defines the game.
constexpr std::int32_t PlainCheckMoves = 100'000;
#ifdef GAME110_SANITIZED_BUILD
// The sanitizer's shadow memory and quarantine of freed blocks grow on their own.
constexpr bool CheckMemory = false;
#else
constexpr bool CheckMemory = true;
#endif
constexpr long MemoryToleranceKb = 4096;

int loadGames() {
  const char* text = std::getenv("GAME110_LOAD_GAMES");
  return text ? std::atoi(text) : 5000;
}

// VmRSS of this process, in kB.
long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST_F(Form1Test, ManyGamesInARowAddUpExactlyWithFlatMemory) {
  const int games = loadGames();
  ASSERT_GT(games, MemoryBaselineGames);
  openWindow();
  platform::forms::testing::ErrorReportCloser closer;
  digits_.seed = 20240611;
  game::DigitSource apart = digits_;  // the same generator, played without the window
  std::mt19937 choices(110);
  std::int64_t lossSum = 0;  // wrapped to 32 bits only at the end
  int plainChecked = 0;
  int logged = 0;
  long baselineKb = 0;
  const auto start = std::chrono::steady_clock::now();

  for (int game = 1; game <= games; ++game) {
    const int stakeItem = static_cast<int>(choices() % game::StakeTable.size());
    const char digit = static_cast<char>('0' + choices() % 10);
    const bool logging = game % LoggedEvery == 0;
    const std::int32_t stake = game::StakeTable[stakeItem];

    const game::DigitSource before = apart;
    const game::GameOutcome outcome =
        game::playGame(apart, stake, static_cast<std::uint8_t>(digit - '0'), false, nullptr);
    if (outcome.moves <= PlainCheckMoves) {
      game::DigitSource plain = before;
      ASSERT_EQ(
          game::playGamePlain(plain, stake, static_cast<std::uint8_t>(digit - '0'), false, nullptr),
          outcome);
      ++plainChecked;
    }
    lossSum += stake - outcome.coins;

    form().CheckBox1->setChecked(logging);
    playGame(digit, stakeItem);
    ASSERT_EQ(digits_.seed, apart.seed) << "game " << game << " made other draws";
    if (logging) {
      ++logged;
      ASSERT_EQ(readBytes("Success").size(),
                4u * static_cast<std::size_t>(std::min(outcome.moves, game::MaxLoggedMoves)));
    }
    if (game % 100 == 0)
      platform::forms::testing::processEventsFor(0);  // repaints, as idle time would
    if (game == MemoryBaselineGames) baselineKb = residentKb();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long deltaKb = residentKb() - baselineKb;

  const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(lossSum));
  EXPECT_EQ(closer.count(), 0) << (closer.count() ? closer.texts()[0] : "");
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(expected));
  EXPECT_EQ(form().Label5->caption(), game::composeTotalText(expected));
  EXPECT_EQ(directory_.entries(), (std::vector<std::string>{"AllSuccess", "Success"}));
  if (CheckMemory) {
    EXPECT_LT(deltaKb, MemoryToleranceKb)
        << "resident memory grew from game " << MemoryBaselineGames << " on";
  }
  std::cout << "[ figures  ] " << games << " games in " << seconds << " s (" << logged
            << " logged, " << plainChecked << " also played by the plain loop), total " << expected
            << " as summed apart; resident memory " << baselineKb << " kB after "
            << MemoryBaselineGames << " games, change after all: " << deltaKb << " kB\n";
}

}  // namespace
