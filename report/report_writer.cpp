#include "window/report_export.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "platform/coding.h"
#include "window/move_lines.h"

namespace window {

namespace {

// How many bytes of the log are read at once.
constexpr std::size_t LogPieceBytes = std::size_t{1} << 20;
// How many move lines are made at a time straight into the report's buffer.
constexpr std::size_t LineBatch = 1024;

}  // namespace

ReportExport::ReportExport(platform::FileSystem& fileSystem, std::string reportName,
                           std::string logName)
    : report_(platform::TextFile::create(std::move(reportName), fileSystem,
                                         platform::WriteOut::Behind)),
      log_(fileSystem.openExisting(logName)) {}

// The log is read straight from the file layer in large pieces: reading it a record per
// call would cost as much as all the rest of the export. The report is written behind, so
// that making its lines and writing them go on side by side.
void ReportExport::writeMoveLines() {
  std::vector<char> records(LogPieceBytes);
  MoveLineFormatter lines;
  std::uint64_t offset = 0;
  std::size_t carried = 0;  // the start of a record that the last read cut off
  for (;;) {
    const std::size_t got =
        log_->readAt(offset, std::span<char>(records.data() + carried, records.size() - carried));
    if (got == 0) break;  // the end; a trailing part of a record is no record
    offset += got;
    const std::size_t bytes = carried + got;
    const std::size_t whole = bytes - bytes % platform::RecordSize;
    for (std::size_t first = 0; first < whole; first += LineBatch * platform::RecordSize) {
      const std::size_t end = std::min(whole, first + LineBatch * platform::RecordSize);
      report_.writeAscii(LineBatch * MoveLineMaxBytes, [&](char* out) {
        // A copy of its own lets the formatter's state stay in registers: the compiler
        // cannot tell that stores through out never reach the shared one.
        MoveLineFormatter batch = lines;
        char* p = out;
        for (std::size_t i = first; i < end; i += platform::RecordSize)
          p += batch.formatNext(platform::decodeFixed32(records.data() + i), p);
        lines = batch;
        return static_cast<std::size_t>(p - out);
      });
    }
    carried = bytes - whole;
    std::memmove(records.data(), records.data() + whole, carried);
  }
  report_.awaitWrites();  // a failed piece of the lines fails this step, not a later one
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
