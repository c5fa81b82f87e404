// Two copies of the program playing at once, each a forked process with its own window: in
// one directory, or in two directories whose "AllSuccess" are links to one total kept in a
// third. Each game loads the total at its start and saves it at its end under the lock of
// the directory that holds the total, which every copy takes, so the games of the two
// copies follow one another and every game counts: the file ends holding the sum of all
// their losses.
// Nor may anything worse happen: a torn, short or unreadable file, a load that sees
// anything but a value some game saved, an error report, or a temporary file left behind.
// GAME110_TWO_PROCESS_GAMES sets the games of each copy (default 1000).
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QtTest/QTest>

#include "game/play_game.h"
#include "platform/forms/testing/message_box_closer.h"
#include "platform/forms/testing/qt_test_application.h"
#include "platform/testing/scratch_directory.h"
#include "window/digit_and_total.h"
#include "window/form1.h"

namespace {

constexpr int MostGames = 1000;

struct CopyResults {
  int games = 0;
  int reports = 0;
  std::int32_t saved[MostGames];   // the in-memory total after each game: what it saved
  std::int32_t loaded[MostGames];  // what each game found in the file at its start
};

// Shared between the test and the two copies.
struct Shared {
  std::atomic<int> ready{0};
  CopyResults copies[2];
};

int gamesPerCopy() {
  const char* text = std::getenv("GAME110_TWO_PROCESS_GAMES");
  return std::clamp(text ? std::atoi(text) : MostGames, 1, MostGames);
}

// Where the copies play and where their total is kept.
struct Setting {
  const char* name;
  const char* directories[2];  // of each copy, from the test's directory
  const char* total;           // the file that holds the total
  // Makes the directories; the total is made by the first activation.
  void (*prepare)();
  std::vector<std::string> entries;  // what the test's directory holds afterwards

  friend void PrintTo(const Setting& c, std::ostream* out) { *out << c.name; }
};

void linkBothToOneTotal() {
  for (const char* directory : {"a", "b", "total"}) std::filesystem::create_directory(directory);
  std::filesystem::create_symlink("../total/AllSuccess", "a/AllSuccess");
  std::filesystem::create_symlink("../total/AllSuccess", "b/AllSuccess");
}

const Setting Settings[] = {
    {"OneDirectory", {".", "."}, "AllSuccess", [] {}, {"AllSuccess"}},
    {"TwoDirectoriesSharingATotal",
     {"a", "b"},
     "total/AllSuccess",
     linkBothToOneTotal,
     {"a", "a/AllSuccess", "b", "b/AllSuccess", "total", "total/AllSuccess"}},
};

// Every entry under the current directory, by path, sorted.
std::vector<std::string> allEntries() {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    entries.push_back(entry.path().lexically_relative(".").string());
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The body of one copy: opens its window, waits for the other, then plays. Never returns.
[[noreturn]] void playAsCopy(Shared& shared, int copy, int games, const char* directory) {
  if (::chdir(directory) != 0) ::_exit(4);
  platform::forms::testing::testApplication();
  game::DigitSource digits{.seed = 1000u + static_cast<std::uint32_t>(copy)};
  window::TForm1 form(digits, platform::defaultFileSystem());
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) ::_exit(3);
  platform::forms::testing::MessageBoxCloser closer;
  shared.ready.fetch_add(1);
  while (shared.ready.load() < 2) std::this_thread::sleep_for(std::chrono::microseconds(50));

  CopyResults& results = shared.copies[copy];
  std::mt19937 choices(static_cast<std::uint32_t>(copy) + 7);
  for (int game = 0; game < games; ++game) {
    const int stakeItem = static_cast<int>(choices() % 3);  // the shorter games
    const char digit = static_cast<char>('0' + choices() % 10);
    game::DigitSource apart = digits;
    const std::int32_t stake = game::StakeTable[stakeItem];
    const game::GameOutcome outcome =
        game::playGame(apart, stake, static_cast<std::uint8_t>(digit - '0'), false, nullptr);

    form.RadioGroup1->setItemIndex(stakeItem);
    QTest::keyClicks(form.Edit1, QString(QChar(digit)));
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    results.saved[game] = form.runningTotal();
    // The total it loaded plus the game's loss is what it saved.
    results.loaded[game] = window::addGameLoss(form.runningTotal(), outcome.coins, stake);
    results.games = game + 1;
  }
  results.reports = closer.count();
  ::_exit(0);
}

class TwoProcesses : public testing::TestWithParam<Setting> {};

TEST_P(TwoProcesses, PlayingAtOnceCountsEveryGame) {
  const Setting& setting = GetParam();
  platform::ScratchDirectory directory;
  setting.prepare();
  const int games = gamesPerCopy();
  void* memory =
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  auto* shared = new (memory) Shared;

  pid_t children[2];
  for (int copy = 0; copy < 2; ++copy) {
    children[copy] = fork();
    ASSERT_GE(children[copy], 0);
    if (children[copy] == 0) playAsCopy(*shared, copy, games, setting.directories[copy]);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }

  std::set<std::int32_t> savedByAnyGame{0};  // 0: made by the first activation
  std::int64_t lossSum = 0;
  for (const CopyResults& copy : shared->copies) {
    ASSERT_EQ(copy.games, games);
    EXPECT_EQ(copy.reports, 0) << "an error was reported";
    savedByAnyGame.insert(copy.saved, copy.saved + copy.games);
    for (int game = 0; game < copy.games; ++game)
      lossSum += std::int64_t{copy.saved[game]} - copy.loaded[game];
  }
  // Every total a game saved was built on by a game after it, or is the last: so many
  // games counted (a total reached twice may count a game that was not).
  std::multiset<std::int32_t> loads;
  int loadsSeenElsewhere = 0;  // games that built on a total the other copy saved
  for (int copy = 0; copy < 2; ++copy) {
    const CopyResults& mine = shared->copies[copy];
    const CopyResults& other = shared->copies[1 - copy];
    for (int game = 0; game < mine.games; ++game) {
      loads.insert(mine.loaded[game]);
      EXPECT_EQ(savedByAnyGame.count(mine.loaded[game]), 1u)
          << "copy " << copy << " game " << game << " loaded " << mine.loaded[game]
          << ", which no game saved";
      if (std::find(other.saved, other.saved + other.games, mine.loaded[game]) !=
          other.saved + other.games)
        ++loadsSeenElsewhere;
    }
  }

  const std::string bytes = platform::readBytes(setting.total);
  ASSERT_EQ(bytes.size(), 4u) << "the total file is whole";
  std::int32_t total = 0;
  for (int i = 3; i >= 0; --i)
    total = static_cast<std::int32_t>(static_cast<std::uint32_t>(total) << 8 |
                                      static_cast<unsigned char>(bytes[i]));
  EXPECT_EQ(total, lossSum) << "the file holds " << total << ", the games lost " << lossSum;
  EXPECT_EQ(allEntries(), setting.entries) << "no temporary file is left";
  int counted = 0;
  for (const CopyResults& copy : shared->copies) {
    for (int game = 0; game < copy.games; ++game) {
      const auto built = loads.find(copy.saved[game]);
      const bool builtOn = built != loads.end();
      if (builtOn) loads.erase(built);
      if (builtOn || copy.saved[game] == total) ++counted;
    }
  }
  std::cout << "[ figures  ] " << setting.name << ": two copies, " << games
            << " games each: " << counted << " of " << 2 * games
            << " games counted; the file holds " << total << ", the games lost " << lossSum
            << " in all; " << loadsSeenElsewhere << " games built on the other copy's total\n";
  munmap(memory, sizeof(Shared));
}

INSTANTIATE_TEST_SUITE_P(Settings, TwoProcesses, testing::ValuesIn(Settings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
