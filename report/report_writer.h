// The report "Zorbent.txt": the outcome and peak texts of the last logged game, a line
// "K=<k>  Z=<coins>" for each record of the move log "Success", and two empty lines, in
// Windows-1251 with CR LF line ends. No Qt: the window, the benchmark and the tests all
// write it through writeReport(), the window doing its own steps in the callbacks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "records/move_log.h"
#include "records/move_log_reader.h"
#include "report/text_file.h"

namespace report {

inline constexpr const char* ReportFile = "Zorbent.txt";

// An export in progress. Every failing step raises platform::InOutError naming its file,
// and the steps after it are not taken. The files are closed quietly if the object goes
// away before close().
class ReportExport {
 public:
  // Creates the report, emptying an earlier one, then opens the move log as an existing
  // file at its first record. When the log cannot be opened the report stays, empty.
  // fileSystem must outlive the object.
  ReportExport(platform::FileSystem& fileSystem, std::string reportName,
               const std::string& logName);

  // One line of text, UTF-8; lone CRs inside it are written as they are.
  void writeLine(std::string_view utf8) { report_.writeLine(utf8); }

  // A line for each whole record of the move log, from the first to the end, k from 1, but
  // no more than the MaxLoggedMoves that a game logs, whatever the file holds: a log that
  // is not a game's (a huge sparse file) cannot make a report without end.
  void writeMoveLines();

  // Closes the move log, then the report: only then is every line on disk.
  void close();

 private:
  report::TextFile report_;
  records::MoveLogReader log_;
};

// What the caller does between the report's steps; either may be left empty.
struct ReportSteps {
  std::function<void()> textsWritten;  // after the two texts, before the move lines
  std::function<void()> linesWritten;  // after the last line, before the files are closed
};

// The whole report: the two texts, the move lines, two empty lines, then the files closed.
// The texts are read before textsWritten runs, so they may live in what it changes.
void writeReport(std::string_view outcomeText, std::string_view peakText,
                 platform::FileSystem& fileSystem, const ReportSteps& steps = {},
                 std::string reportName = ReportFile,
                 const std::string& logName = records::MoveLogFile);

}  // namespace report
