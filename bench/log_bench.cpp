// log_bench: the logged game against writing the same number of bytes raw, side by side in
// one run, in the same directory.
//   log_bench [DIR]     (the current directory unless given)
// The game is seed 77, stake 100, digit 4, which logs MaxLoggedMoves records (40 MB) to
// DIR/Success; the raw write puts 40 MB into DIR/raw-40MB.
#include <cstdio>
#include <string>

#include "bench/file_work.h"
#include "bench/timing.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: log_bench [DIR]\n");
    return 2;
  }
  const std::string dir = argc == 2 ? argv[1] : ".";
  const std::string raw = dir + "/raw-40MB", logged = dir + "/Success";
  const bench::PairTimes times =
      bench::timePair([&] { bench::writeRaw(raw, 4u * game::MaxLoggedMoves); }, 9,
                      [&] { bench::playLoggedGame(logged); }, 9);
  bench::printPair("seed 77, stake 100, digit 4 logged to Success (40 MB) in " + dir, "raw",
                   "logged", times, false, "(at most 1.5)");
  std::remove(raw.c_str());
  std::remove(logged.c_str());
  return 0;
}
