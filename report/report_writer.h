// The report "Zorbent.txt": the outcome and peak texts of the last logged game, a line
// "K=<k>  Z=<coins>" for each record of the move log "Success", and two empty lines, in
// Windows-1251 with CR LF line ends. No Qt: the window, the benchmark and the tests all
// write it through writeReport(), the window doing its own steps in the callbacks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/replace_file.h"
#include "records/move_log.h"
#include "records/move_log_reader.h"
#include "report/text_file.h"

namespace report {

inline constexpr const char* ReportFile = "Zorbent.txt";

// An export in progress. The report is written to a new file beside the earlier one, which
// it replaces whole once close() has it on the disk (platform::Replacement): until then,
// and for good if anything fails or the object goes away first, the earlier report stays as
// it was and no new file is left. Every failing step raises platform::InOutError naming its
// file, and the steps after it are not taken.
class ReportExport {
 public:
  // Makes the report's new file (raising as creating the report would, at once, where the
  // report cannot be written), then opens the move log as an existing file at its first
  // record. fileSystem must outlive the object.
  ReportExport(platform::FileSystem& fileSystem, const std::string& reportName,
               const std::string& logName);

  // One line of text, UTF-8; lone CRs inside it are written as they are.
  void writeLine(std::string_view utf8) { report_.writeLine(utf8); }

  // A line for each whole record of the move log, from the first to the end, k from 1, but
  // no more than the MaxLoggedMoves that a game logs, whatever the file holds: a log that
  // is not a game's (a huge sparse file) cannot make a report without end.
  void writeMoveLines();

  // Closes the move log, forces the report to the disk, closes it and puts it in the
  // earlier report's place: once this returns the whole report is there.
  void close();

 private:
  platform::Replacement replacement_;  // first made, last gone: it removes an unfinished file
  records::MoveLogReader log_;
  report::TextFile report_;
};

// What the caller does between the report's steps; either may be left empty.
struct ReportSteps {
  std::function<void()> textsWritten;  // after the two texts, before the move lines
  std::function<void()> inPlace;       // once the whole report has replaced the earlier one
};

// The whole report: the two texts, the move lines, two empty lines, then the files closed
// and the report put in place. The texts are read before textsWritten runs, so they may live
// in what it changes.
void writeReport(std::string_view outcomeText, std::string_view peakText,
                 platform::FileSystem& fileSystem, const ReportSteps& steps = {},
                 const std::string& reportName = ReportFile,
                 const std::string& logName = records::MoveLogFile);

}  // namespace report
