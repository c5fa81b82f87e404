#include "window/report_export.h"

#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

namespace window {

namespace {

// How many bytes of move lines go to the text file at once.
constexpr std::size_t MovePieceBytes = std::size_t{64} << 10;

char* appendText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

std::size_t formatMoveLine(std::int64_t k, std::int32_t coins, char* out) {
  // 2 + 19 + 4 + 11 bytes at the most, well within MoveLineMaxBytes.
  char* const end = out + MoveLineMaxBytes;
  char* p = appendText(out, "K=");
  p = std::to_chars(p, end, k).ptr;
  p = appendText(p, "  Z=");
  p = std::to_chars(p, end, coins).ptr;
  return static_cast<std::size_t>(p - out);
}

ReportExport::ReportExport(platform::FileSystem& fileSystem, std::string reportName,
                           std::string logName)
    : report_(platform::TextFile::create(std::move(reportName), fileSystem)),
      log_(platform::RecordFile::open(std::move(logName), fileSystem)) {}

void ReportExport::writeMoveLines() {
  // The text file ends each piece of text it is given with CR LF. The move lines go to it in
  // pieces of many lines joined by CR LF here: the same bytes, with one call per piece.
  std::vector<char> piece(MovePieceBytes + MoveLineMaxBytes + 2);
  char* const start = piece.data();
  char* end = start;
  auto handOver = [&] {
    if (end == start) return;
    report_.writeLine(std::string_view(start, static_cast<std::size_t>(end - start)));
    end = start;
  };
  std::int64_t k = 0;
  try {
    while (!log_.atEnd()) {
      const std::int32_t coins = log_.read();
      if (end != start) end = appendText(end, "\r\n");
      end += formatMoveLine(++k, coins, end);
      if (static_cast<std::size_t>(end - start) >= MovePieceBytes) handOver();
    }
  } catch (const platform::InOutError&) {
    handOver();  // the lines of the records read before the failure stay in the report
    throw;
  }
  handOver();
}

void ReportExport::close() {
  log_.close();
  report_.close();
}

void writeReport(std::string_view outcomeText, std::string_view peakText,
                 platform::FileSystem& fileSystem, std::string reportName, std::string logName) {
  ReportExport report(fileSystem, std::move(reportName), std::move(logName));
  report.writeLine(outcomeText);
  report.writeLine(peakText);
  report.writeMoveLines();
  report.writeLine("");
  report.writeLine("");
  report.close();
}

}  // namespace window
