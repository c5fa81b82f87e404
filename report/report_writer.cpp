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

ReportExport::ReportExport(platform::FileSystem& fileSystem, std::string reportName,
                           const std::string& logName)
    : report_(
          report::TextFile::create(std::move(reportName), fileSystem, platform::WriteOut::Behind)),
      log_(fileSystem, logName, 0, game::MaxLoggedMoves) {}

// The log is read in large pieces: reading it a record per call would cost as much as all
// the rest of the export. The report is written behind, so that making its lines and
// writing them go on side by side.
void ReportExport::writeMoveLines() {
  MoveLineFormatter lines;
  for (auto records = log_.next(); !records.empty(); records = log_.next()) {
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
  report_.close();
}

void writeReport(std::string_view outcomeText, std::string_view peakText,
                 platform::FileSystem& fileSystem, const ReportSteps& steps, std::string reportName,
                 const std::string& logName) {
  ReportExport report(fileSystem, std::move(reportName), logName);
  report.writeLine(outcomeText);
  report.writeLine(peakText);
  if (steps.textsWritten) steps.textsWritten();
  report.writeMoveLines();
  report.writeLine("");
  report.writeLine("");
  if (steps.linesWritten) steps.linesWritten();
  report.close();
}

}  // namespace report
