// The report "Zorbent.txt": the outcome and peak texts of the last logged game, a line
// "K=<k>  Z=<coins>" for each record of the move log "Success", and two empty lines, in
// Windows-1251 with CR LF line ends. No Qt: the window's export takes these steps between
// its own, and benchmarks and tools call writeReport().
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <memory>

#include "platform/file_system.h"
#include "platform/text_file.h"
#include "records/move_log.h"

namespace window {

inline constexpr const char* ReportFile = "Zorbent.txt";

// The room that MoveLineFormatter::formatNext needs at its output.
inline constexpr std::size_t MoveLineMaxBytes = 48;

// The move lines "K=" k "  Z=" coins, in plain decimal, for k = 1, 2, 3, ... in turn. k is
// counted up in place: the next number differs from the last in its final digits only, so
// a line costs no division for k, and the line's start is copied as one fixed-size block.
class MoveLineFormatter {
 public:
  MoveLineFormatter() {
    std::memcpy(text_ + first_ - 2, "K=", 2);
    std::memcpy(text_ + DigitsEnd, "  Z=", 4);
  }

  // Writes the line of the next k, holding coins, at out and returns its length. Bytes
  // after the line, up to MoveLineMaxBytes, may be overwritten.
  // REQUIRES: out holds MoveLineMaxBytes bytes.
  std::size_t formatNext(std::int32_t coins, char* out) {
    countUp();
    const std::size_t begin = first_ - 2;  // "K=" stands before the digits
    std::memcpy(out, text_ + begin, CopyBytes);
    char* p = out + (DigitsEnd + 4 - begin);
    p = std::to_chars(p, out + MoveLineMaxBytes, coins).ptr;
    return static_cast<std::size_t>(p - out);
  }

 private:
  static constexpr std::size_t DigitsEnd = 2 + 20;  // 20 digits hold any 64-bit count
  static constexpr std::size_t CopyBytes = 32;      // "K=", up to 20 digits, "  Z=", scrap
  static_assert(CopyBytes >= 2 + 20 + 4 && CopyBytes <= MoveLineMaxBytes &&
                2 + 20 + 4 + 11 <= MoveLineMaxBytes);

  void countUp() {
    std::size_t i = DigitsEnd;
    while (i > first_ && text_[i - 1] == '9') text_[--i] = '0';
    if (i > first_) {
      ++text_[i - 1];
      return;
    }
    text_[--first_] = '1';  // one digit more: "K=" moves one place to the front
    std::memcpy(text_ + first_ - 2, "K=", 2);
  }

  // "K=" and the digits of k end at DigitsEnd, "  Z=" follows; the rest is room for the
  // fixed-size copy.
  char text_[2 + 20 + 4 + CopyBytes] = {};
  std::size_t first_ = DigitsEnd;  // k = 0 has no digits yet
};

// An export in progress. Every failing step raises platform::InOutError naming its file,
// and the steps after it are not taken. The files are closed quietly if the object goes
// away before close().
class ReportExport {
 public:
  // Creates the report, emptying an earlier one, then opens the move log as an existing
  // file at its first record. When the log cannot be opened the report stays, empty.
  // fileSystem must outlive the object.
  explicit ReportExport(platform::FileSystem& fileSystem = platform::defaultFileSystem(),
                        std::string reportName = ReportFile,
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
                 platform::FileSystem& fileSystem = platform::defaultFileSystem(),
                 std::string reportName = ReportFile, std::string logName = records::MoveLogFile);

}  // namespace window
