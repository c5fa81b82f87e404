#include "window/report_export.h"

#include <charconv>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "platform/coding.h"
#include "platform/errors.h"

namespace window {

namespace {

// How many bytes of move lines go to the text file at once, and of the log are read at once.
constexpr std::size_t LinePieceBytes = std::size_t{64} << 10;
constexpr std::size_t LogPieceBytes = std::size_t{1} << 20;

char* appendText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Gathers move lines and hands them to the report in pieces of many lines. Each line is
// gathered with its CR LF; the text file adds the last CR LF of a piece itself, so the bytes
// are those of a line at a time, with one call per piece.
class MoveLines {
 public:
  explicit MoveLines(platform::TextFile& report)
      : report_(report), buffer_(LinePieceBytes + MoveLineMaxBytes + 2) {}

  // The line of the next record, which holds coins.
  void add(std::int32_t coins) {
    char* p = buffer_.data() + end_;
    p += lines_.formatNext(coins, p);
    p = appendText(p, "\r\n");
    end_ = static_cast<std::size_t>(p - buffer_.data());
    if (end_ >= LinePieceBytes) handOver();
  }

  void handOver() {
    if (end_ == 0) return;
    report_.writeLine(std::string_view(buffer_.data(), end_ - 2));  // less the last CR LF
    end_ = 0;
  }

 private:
  platform::TextFile& report_;
  std::vector<char> buffer_;
  std::size_t end_ = 0;
  MoveLineFormatter lines_;
};

}  // namespace

ReportExport::ReportExport(platform::FileSystem& fileSystem, std::string reportName,
                           std::string logName)
    : report_(platform::TextFile::create(std::move(reportName), fileSystem)),
      log_(fileSystem.openExisting(logName)) {}

// The log is read straight from the file layer in large pieces: reading it a record per
// call would cost as much as all the rest of the export.
void ReportExport::writeMoveLines() {
  std::vector<char> records(LogPieceBytes);
  MoveLines lines(report_);
  std::uint64_t offset = 0;
  std::size_t carried = 0;  // the start of a record that the last read cut off
  try {
    for (;;) {
      const std::size_t got =
          log_->readAt(offset, std::span<char>(records.data() + carried, records.size() - carried));
      if (got == 0) break;  // the end; a trailing part of a record is no record
      offset += got;
      const std::size_t bytes = carried + got;
      const std::size_t whole = bytes - bytes % platform::RecordSize;
      for (std::size_t i = 0; i < whole; i += platform::RecordSize)
        lines.add(platform::decodeFixed32(records.data() + i));
      carried = bytes - whole;
      std::memmove(records.data(), records.data() + whole, carried);
    }
  } catch (const platform::InOutError&) {
    lines.handOver();  // the lines of the records read before the failure stay in the report
    throw;
  }
  lines.handOver();
}

void ReportExport::close() {
  log_->close();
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
