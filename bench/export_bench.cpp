// export_bench: the report export of the long logged game's move log against writing the
// same number of bytes raw, side by side in one run, in the same directory.
//   export_bench [DIR]     (the current directory unless given)
// The log of seed 77, stake 100, digit 4 (MaxLoggedMoves records) is written to DIR/Success
// first; the export turns it into DIR/Zorbent.txt (about 210 MB), the raw write puts as many
// bytes into DIR/raw-report, once forced to the disk as the export's are, once not.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/file_work.h"
#include "bench/timing.h"
#include "game/texts.h"
#include "report/report_writer.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: export_bench [DIR]\n");
    return 2;
  }
  const std::string dir = argc == 2 ? argv[1] : ".";
  const std::string log = dir + "/Success", reportFile = dir + "/Zorbent.txt",
                    raw = dir + "/raw-report";
  const game::GameOutcome outcome = bench::playLoggedGame(log);
  const std::string outcomeText = game::composeOutcomeText(outcome);
  const std::string peakText = game::composePeakText(outcome, ",");
  auto exportReport = [&] {
    report::writeReport(outcomeText, peakText, platform::defaultFileSystem(), {}, reportFile, log);
  };
  exportReport();
  const auto bytes = static_cast<std::uint64_t>(std::filesystem::file_size(reportFile));
  const std::string what =
      "export of that log to Zorbent.txt (" + std::to_string(bytes / 1'000'000) + " MB) in " + dir;
  // The report reaches the disk before it replaces the earlier one, so the baseline that
  // does the same work forces its bytes to the disk too; the write that leaves them in the
  // cache is shown beside it.
  const bench::PairTimes durable =
      bench::timePair([&] { bench::writeRaw(raw, bytes, bench::ToDisk::Yes); }, 5, exportReport, 5);
  bench::printPair(what + ", against a raw write forced to the disk", "raw", "export", durable,
                   false, "(at most 2)");
  const bench::PairTimes cached =
      bench::timePair([&] { bench::writeRaw(raw, bytes); }, 5, exportReport, 5);
  bench::printPair(what + ", against a raw write left in the cache", "raw", "export", cached, false,
                   "(for comparison)");
  for (const std::string& file : {log, reportFile, raw}) std::remove(file.c_str());
  return 0;
}
