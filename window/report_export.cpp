#include "window/report_export.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace window {

namespace {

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
  char line[MoveLineMaxBytes];
  std::int64_t k = 0;
  while (!log_.atEnd()) {
    const std::int32_t coins = log_.read();
    ++k;
    report_.writeLine(std::string_view(line, formatMoveLine(k, coins, line)));
  }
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
