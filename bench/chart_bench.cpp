// chart_bench: the chart of the long logged game's move log, drawn and written as PNG,
// against reading the same 40 MB raw, side by side in one run, in the same directory.
//   chart_bench [DIR]     (the current directory unless given)
// The log of seed 77, stake 100, digit 4 (MaxLoggedMoves records) is written to DIR/Success
// first; the chart goes to DIR/chart.png at its default size. Further pairs time the part
// that grows with the log (its columns), the part that does not (the chart of a log of one
// move), our PNG writer against Qt's on the same drawn chart, and the whole chart again with
// the log read from the disk (its pages dropped from the cache before each run).
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QBuffer>

#include "bench/file_work.h"
#include "bench/timing.h"
#include "chart/chart_args.h"
#include "chart/chart_model.h"
#include "chart/chart_view.h"
#include "chart/png_encoder.h"
#include "records/coding.h"

namespace {

// Reads the whole file in pieces of 1 MiB and throws the bytes away: the least that taking
// the log in can cost.
void readRaw(const std::string& path) {
  static std::vector<char> piece(std::size_t{1} << 20);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    std::fprintf(stderr, "chart_bench: cannot read %s\n", path.c_str());
    std::exit(1);
  }
  while (std::fread(piece.data(), 1, piece.size(), file) == piece.size()) {
  }
  std::fclose(file);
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

// Drops the file's pages from the page cache, so that the next read comes from the disk;
// false when the system does not.
bool dropFromCache(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY);
  if (file < 0) return false;
  const bool dropped =
      ::fdatasync(file) == 0 && ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED) == 0;
  ::close(file);
  return dropped;
}

// Our PNG writer against Qt's (libpng at its default level and filters) on one picture,
// each encoding into memory; prints both sizes too.
void timePngWriters(const QImage& image) {
  std::size_t qtSize = 0, ourSize = 0;
  auto qtPng = [&] {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    qtSize = static_cast<std::size_t>(bytes.size());
  };
  const chart::PixelRows rows{image.width(), image.height(),
                              reinterpret_cast<const std::uint32_t*>(image.constBits()),
                              image.bytesPerLine() / 4};
  auto ourPng = [&] { ourSize = chart::encodePng(rows).size(); };
  const bench::PairTimes times = bench::timePair(qtPng, 9, ourPng, 9);
  bench::printPair("  the drawn chart as PNG in memory, Qt's writer against ours", "Qt", "ours",
                   times, true, "");
  std::printf("  sizes: Qt %zu bytes, ours %zu bytes\n", qtSize, ourSize);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: chart_bench [DIR]\n");
    return 2;
  }
  const std::string dir = argc == 2 ? argv[1] : ".";
  const std::string log = dir + "/Success", png = dir + "/chart.png";
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  bench::playLoggedGame(log);
  const chart::ChartArgs size;
  auto drawChart = [&] {
    const chart::ChartData data =
        chart::readChartData(platform::defaultFileSystem(), log, size.width);
    chart::savePng(platform::defaultFileSystem(),
                   chart::renderChart(data, QSize(size.width, size.height)), png);
  };
  const bench::PairTimes times = bench::timePair([&] { readRaw(log); }, 9, drawChart, 9);
  bench::printPair("chart: that log (40 MB) drawn and written to chart.png in " + dir, "raw read",
                   "chart", times, false, "(at most 2)");
  // The part that grows with the log: its columns, streamed.
  auto makeColumns = [&] { chart::readChartData(platform::defaultFileSystem(), log, size.width); };
  const bench::PairTimes columns = bench::timePair([&] { readRaw(log); }, 9, makeColumns, 9);
  bench::printPair("  of which the columns, streamed from the log", "raw read", "columns", columns,
                   false, "");
  // The part that does not: the drawing, the PNG and its safe writing cost the same for any
  // log, here one of a single move.
  const std::string shortLog = dir + "/Success-one-move";
  writeOneMoveLog(shortLog);
  auto drawShortChart = [&] {
    chart::savePng(platform::defaultFileSystem(),
                   chart::renderChart(
                       chart::readChartData(platform::defaultFileSystem(), shortLog, size.width),
                       QSize(size.width, size.height)),
                   png);
  };
  const bench::PairTimes fixed = bench::timePair([&] { readRaw(log); }, 9, drawShortChart, 9);
  bench::printPair("  and what does not grow: the chart of a log of one move", "raw read", "chart",
                   fixed, false, "");
  timePngWriters(
      chart::renderChart(chart::readChartData(platform::defaultFileSystem(), log, size.width),
                         QSize(size.width, size.height)));
  // Last, as reading the log back from the disk leaves it slower to read from the cache.
  if (dropFromCache(log)) {
    auto fromDisk = [&](const std::function<void()>& work) {
      return [&, work] {
        dropFromCache(log);
        work();
      };
    };
    const bench::PairTimes cold =
        bench::timePair(fromDisk([&] { readRaw(log); }), 5, fromDisk(drawChart), 5);
    bench::printPair("  the whole chart again, its log read from the disk", "raw read", "chart",
                     cold, false, "(at most 2)");
  } else {
    std::printf(
        "  (the log's pages cannot be dropped from the cache here: no pair from the disk)\n");
  }
  for (const std::string& file : {log, shortLog, png}) std::remove(file.c_str());
  return 0;
}
