// The report "Zorbent.txt": the outcome and peak texts of the last logged game, a line
// "K=<k>  Z=<coins>" for each record of the move log "Success", and two empty lines, in
// Windows-1251 with CR LF line ends. No Qt: the window's export takes these steps between
// its own, and benchmarks and tools call writeReport().
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_file.h"
#include "records/move_log.h"

namespace window {

inline constexpr const char* ReportFile = "Zorbent.txt";

// An export in progress. Every failing step raises platform::InOutError naming its file,
// and the steps after it are not taken. The files are closed quietly if the object goes
// away before close().
class ReportExport {
 public:
  // Creates the report, emptying an earlier one, then opens the move log as an existing
  // file at its first record. When the log cannot be opened the report stays, empty.
  // fileSystem must outlive the object.
  explicit ReportExport(platform::FileSystem& fileSystem, std::string reportName = ReportFile,
                        std::string logName = records::MoveLogFile);

  // One line of text, UTF-8; lone CRs inside it are written as they are.
  void writeLine(std::string_view utf8) { report_.writeLine(utf8); }

  // A line for each whole record of the move log, from the first to the end, k from 1.
  void writeMoveLines();

  // Closes the move log, then the report: only then is every line on disk.
  void close();

 private:
  platform::TextFile report_;
  std::unique_ptr<platform::File> log_;
};

// The whole report without a window: the two texts, the move lines and two empty lines.
void writeReport(std::string_view outcomeText, std::string_view peakText,
                 platform::FileSystem& fileSystem, std::string reportName = ReportFile,
                 std::string logName = records::MoveLogFile);

}  // namespace window
