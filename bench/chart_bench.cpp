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
#include "records/coding.h"

namespace {

namespace fs = std::filesystem;

constexpr int Turns = 31;

// What the system counted for a finished child: its processor time, user and system, and
// its peak resident memory.
struct ChildUsage {
  double cpuSeconds = 0;
  long peakKilobytes = 0;
};

double secondsOf(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Runs command (a program and its arguments, looked for on PATH) in dir with its standard
// output going to /dev/null, and waits for it. Exits when it cannot be started or does not
// succeed.
ChildUsage runProcess(const std::vector<std::string>& command, const std::string& dir) {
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
  return {secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime), usage.ru_maxrss};
}

// One line of the figures: the medians of cat, the chart and the chart of one move, and what
// the records cost, the chart less the chart of one move of the same turn (the two ran one
// after the other, so a machine that speeds up or slows down over the run moves it little),
// against one cat.
void printLine(const char* what, const std::vector<std::vector<double>>& seconds) {
  std::vector<double> records;
  for (std::size_t turn = 0; turn < seconds[1].size(); ++turn)
    records.push_back(seconds[1][turn] - seconds[2][turn]);
  const double cat = bench::median(seconds[0]), recordsCost = bench::median(records);
  std::printf(
      "  %-5s cat %9s   chart %9s   one move %9s   the records %7.3g ms: %.3g times one cat\n",
      what, bench::durationText(cat).c_str(),
      bench::durationText(bench::median(seconds[1])).c_str(),
      bench::durationText(bench::median(seconds[2])).c_str(), recordsCost * 1e3, recordsCost / cat);
}

// A log of one move, a miss from a stake of 100.
void writeOneMoveLog(const std::string& path) {
  char record[records::RecordSize];
  records::encodeFixed32(record, 99);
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
  // cat, the chart and the chart of one move, in that order in each turn.
  std::vector<std::vector<ChildUsage>> usages(3);
  auto runOf = [&](std::size_t which, std::vector<std::string> command, std::string in) {
    return [&usages, which, command, in] { usages[which].push_back(runProcess(command, in)); };
  };
  const std::vector<std::vector<double>> wall =
      bench::timeInTurns({runOf(0, {"cat", "Success"}, longDir), runOf(1, chart, longDir),
                          runOf(2, chart, oneMoveDir)},
                         Turns);
  std::vector<std::vector<double>> cpu(3);
  for (std::size_t which = 0; which < 3; ++which)
    for (const ChildUsage& usage : usages[which]) cpu[which].push_back(usage.cpuSeconds);
  long peak = 0;
  for (const ChildUsage& usage : usages[1]) peak = std::max(peak, usage.peakKilobytes);

  std::printf(
      "chart: game110-chart --png of the seed-77 log (%lld records, 40 MB) against cat of it, "
      "whole processes, medians of %d turns; the records at most one cat\n",
      static_cast<long long>(game::MaxLoggedMoves), Turns);
  printLine("wall", wall);
  printLine("cpu", cpu);  // user and system: less moved by other work on the machine
  std::printf("  peak resident %ld MB (%ld kB) (at most 64 MB)\n", peak / 1024, peak);
  fs::remove_all(longDir);
  fs::remove_all(oneMoveDir);
  return 0;
}
