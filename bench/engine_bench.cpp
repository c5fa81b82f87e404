// engine_bench: the fast engine against the plain loop, side by side in one run.
//   engine_bench [--games N] [long] [batch] [short]
// long: the game of seed 77, stake 100, digit 4 (MaxMoves moves, no log).
// batch: N games of stake 100 (10000 unless --games) from random generator states and digits.
// short: games sorted by length, from ten moves up, so that no short game is slower.
// With no target named, runs all three.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "game/fast_game.h"
#include "game/plain_game.h"

namespace {

using game::DigitSource;
using game::GameOutcome;

struct Game {
  std::uint32_t seed;
  std::int32_t stake;
  std::uint8_t digit;
};

using Engine = GameOutcome (*)(DigitSource&, std::int32_t, std::uint8_t, bool, game::MoveSink*,
                               std::int32_t);

// Plays every game with engine and folds the outcomes and generator states into one number,
// so that the two engines can be seen to have played the same games.
std::uint64_t playAll(Engine engine, const std::vector<Game>& games) {
  std::uint64_t digest = 0;
  for (const Game& g : games) {
    DigitSource source{.seed = g.seed};
    const GameOutcome o = engine(source, g.stake, g.digit, false, nullptr, game::MaxMoves);
    digest = digest * 1000003u + static_cast<std::uint64_t>(o.moves) + source.seed +
             static_cast<std::uint64_t>(o.peakMove) * 7 + static_cast<std::uint64_t>(o.coins) * 13;
  }
  return digest;
}

// Times both engines on the games; exits if they disagree, since then the times mean nothing.
bench::PairTimes timeEngines(const std::vector<Game>& games, int plainRuns, int fastRuns) {
  std::uint64_t plainDigest = 0, fastDigest = 1;
  const bench::PairTimes times =
      bench::timePair([&] { plainDigest = playAll(game::playGamePlain, games); }, plainRuns,
                      [&] { fastDigest = playAll(game::playGameFast, games); }, fastRuns);
  if (plainDigest != fastDigest) {
    std::fprintf(stderr, "engine_bench: the engines disagree\n");
    std::exit(1);
  }
  return times;
}

void benchLongGame() {
  const std::vector<Game> games{{77, 100, 4}};
  bench::printPair("seed 77, stake 100, digit 4: 2000000000 moves, no log", "plain", "fast",
                   timeEngines(games, 3, 300), true, "(at least 1000; aim 10000)");
}

std::vector<Game> randomGames(int count, std::int32_t stake, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Game> games;
  for (int i = 0; i < count; ++i)
    games.push_back(
        {static_cast<std::uint32_t>(random()), stake, static_cast<std::uint8_t>(random() % 10)});
  return games;
}

void benchBatch(int count) {
  const std::vector<Game> games = randomGames(count, 100, 2024);
  bench::printPair("" + std::to_string(count) + " games of stake 100 from random states and digits",
                   "plain", "fast", timeEngines(games, 1, 5), true, "(at least 30)");
}

// Games of every stake by their length in moves: each class is timed as one batch.
void benchShortGames() {
  struct LengthClass {
    std::int32_t shortest, longest;
  };
  const LengthClass classes[] = {{10, 10},     {11, 64},      {65, 512},       {513, 4096},
                                 {4097, 8192}, {8193, 65536}, {65537, 524288}, {524289, 4194304}};
  std::mt19937_64 random(77);
  for (const LengthClass& lengths : classes) {
    std::vector<Game> games;
    for (int tries = 0; games.size() < 2000 && tries < 20'000'000; ++tries) {
      const Game g{static_cast<std::uint32_t>(random()),
                   game::StakeTable[random() % game::StakeTable.size()],
                   static_cast<std::uint8_t>(random() % 10)};
      DigitSource source{.seed = g.seed};
      const std::int32_t moves = game::playGameFast(source, g.stake, g.digit, false, nullptr).moves;
      if (moves >= lengths.shortest && moves <= lengths.longest) games.push_back(g);
    }
    const int runs = lengths.longest <= 8192 ? 21 : 1;
    bench::printPair("short games of " + std::to_string(lengths.shortest) + " to " +
                         std::to_string(lengths.longest) + " moves (" +
                         std::to_string(games.size()) + " games, all stakes)",
                     "plain", "fast", timeEngines(games, runs, runs), true,
                     "(at least 1: never slower)");
  }
}

}  // namespace

int main(int argc, char** argv) {
  int games = 10'000;
  std::vector<std::string> targets;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--games" && i + 1 < argc)
      games = std::atoi(argv[++i]);
    else if (arg == "long" || arg == "batch" || arg == "short")
      targets.push_back(arg);
    else {
      std::fprintf(stderr, "usage: engine_bench [--games N] [long] [batch] [short]\n");
      return 2;
    }
  }
  if (targets.empty()) targets = {"long", "batch", "short"};
  for (const std::string& target : targets) {
    if (target == "long") benchLongGame();
    if (target == "batch") benchBatch(games);
    if (target == "short") benchShortGames();
  }
  return 0;
}
