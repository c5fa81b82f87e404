#include "report/report_writer.h"

#include <algorithm>
#include <span>
#include <utility>

#include "game/rules.h"
#include "report/move_lines.h"

namespace report {

namespace {

// How many move lines are made at a time straight into the report's buffer.
constexpr std::size_t LineBatch = 1024;

}  // namespace

ReportExport::ReportExport(platform::FileSystem& fileSystem, const std::string& reportName,
                           const std::string& logName)
    : replacement_(fileSystem, reportName),
      log_(fileSystem, logName),
      report_(report::TextFile::over(reportName, replacement_.takeFile(),
                                     platform::WriteOut::Behind)) {}

// The log is read in large pieces: reading it a record per call would cost as much as all
// the rest of the export. The report is written behind, so that making its lines and
// writing them go on side by side. Whatever the log holds, no more lines are made than the
// moves a game logs, so that a log that is no game's (a huge sparse file) cannot fill the disk.
void ReportExport::writeMoveLines() {
  MoveLineFormatter lines;
  auto left = static_cast<std::size_t>(game::MaxLoggedMoves);
  for (auto piece = log_.next(); !piece.empty() && left > 0; piece = log_.next()) {
    const std::span<const std::int32_t> records = piece.first(std::min(left, piece.size()));
    left -= records.size();
    for (std::size_t first = 0; first < records.size(); first += LineBatch) {
      const std::span<const std::int32_t> batch =
          records.subspan(first, std::min(LineBatch, records.size() - first));
      report_.writeAscii(LineBatch * MoveLineMaxBytes, [&](char* out) {
        // A copy of its own lets the formatter's state stay in registers: the compiler
        // cannot tell that stores through out never reach the shared one.
        MoveLineFormatter formatter = lines;
        char* p = out;
        for (const std::int32_t coins : batch) p += formatter.formatNext(coins, p);
        lines = formatter;
        return static_cast<std::size_t>(p - out);
      });
    }
  }
  report_.awaitWrites();  // a failed piece of the lines fails this step, not a later one
}

void ReportExport::close() {
  log_.close();
  report_.sync();
  report_.close();
  replacement_.putInPlace();
}

void writeReport(std::string_view outcomeText, std::string_view peakText,
                 platform::FileSystem& fileSystem, const ReportSteps& steps,
                 const std::string& reportName, const std::string& logName) {
  ReportExport report(fileSystem, reportName, logName);
  report.writeLine(outcomeText);
  report.writeLine(peakText);
  if (steps.textsWritten) steps.textsWritten();
  report.writeMoveLines();
  report.writeLine("");
  report.writeLine("");
  report.close();
  if (steps.inPlace) steps.inPlace();
}

}  // namespace report
