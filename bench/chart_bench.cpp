// chart_bench: what a user waits for when asking for the chart of the long logged game, the
// whole `game110-chart --png` process, against a whole `cat` of its log and against the chart
// of a log of one move, the three run in turns in one run.
//   chart_bench PROGRAM [DIR]     (PROGRAM: game110-chart; DIR: the current directory unless
//                                  given)
// The log of seed 77, stake 100, digit 4 (MaxLoggedMoves records, 40 MB) is written to
// DIR/long/Success and a log of one move to DIR/one-move/Success; each chart is drawn in the
// directory of its log, to chart.png at the default size. What the records cost is the chart
// of the long log less the chart of one move, which holds what every chart costs (starting
// Qt, drawing, the PNG and its safe writing); its goal is at most one cat of the log. The
// peak resident memory is that of the long log's chart.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/file_work.h"
#include "bench/timing.h"
#include "platform/coding.h"

namespace {

namespace fs = std::filesystem;

constexpr int Turns = 31;

// Runs command (a program and its arguments, looked for on PATH) in dir with its standard
// output going to /dev/null, and waits for it; gives its peak resident memory in kB. Exits
// when it cannot be started or does not succeed.
long runProcess(const std::vector<std::string>& command, const std::string& dir) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (error != 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "chart_bench: %s in %s failed\n", command[0].c_str(), dir.c_str());
    std::exit(1);
  }
  return usage.ru_maxrss;
}

// A log of one move, a miss from a stake of 100.
void writeOneMoveLog(const std::string& path) {
  char record[platform::RecordSize];
  platform::encodeFixed32(record, 99);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file && std::fwrite(record, 1, sizeof record, file) == sizeof record;
  if (!file || std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "chart_bench: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: chart_bench PROGRAM [DIR]\n");
    return 2;
  }
  const std::string program = fs::absolute(argv[1]);
  const fs::path dir = fs::absolute(argc == 3 ? argv[2] : ".");
  const std::string longDir = dir / "long", oneMoveDir = dir / "one-move";
  fs::create_directories(longDir);
  fs::create_directories(oneMoveDir);
  bench::playLoggedGame(longDir + "/Success");
  writeOneMoveLog(oneMoveDir + "/Success");

  const std::vector<std::string> chart{program, "--png", "chart.png"};
  long peak = 0;
  const std::vector<std::vector<double>> times =
      bench::timeInTurns({[&] {
                            runProcess({"cat", "Success"}, longDir);
                          },
                          [&] { peak = std::max(peak, runProcess(chart, longDir)); },
                          [&] { runProcess(chart, oneMoveDir); }},
                         Turns);
  // The two charts of a turn ran one after the other, so their difference is little moved by
  // a machine that speeds up or slows down over the run.
  std::vector<double> records;
  for (int turn = 0; turn < Turns; ++turn) records.push_back(times[1][turn] - times[2][turn]);
  const double cat = bench::median(times[0]), recordsCost = bench::median(records);
  std::printf(
      "chart: game110-chart --png of the seed-77 log (%lld records, 40 MB), whole processes, "
      "medians of %d turns\n"
      "  cat %10s   chart %10s   chart of one move %10s\n"
      "  the records (chart less one move, turn by turn) %.3g ms: %.3g times one cat (at most 1)\n"
      "  peak resident %ld MB (%ld kB) (at most 64 MB)\n",
      static_cast<long long>(game::MaxLoggedMoves), Turns, bench::durationText(cat).c_str(),
      bench::durationText(bench::median(times[1])).c_str(),
      bench::durationText(bench::median(times[2])).c_str(), recordsCost * 1e3, recordsCost / cat,
      peak / 1024, peak);
  fs::remove_all(longDir);
  fs::remove_all(oneMoveDir);
  return 0;
}
