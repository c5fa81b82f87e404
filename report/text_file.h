// TextFile: a text file written line by line in the Windows-1251 code page, each line
// ended by CR LF, through a large buffer: ten million short lines cost about as much as
// writing their bytes. Every failing step raises InOutError naming the file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/buffered_file.h"
#include "platform/file_system.h"

namespace report {

class TextFile {
 public:
  // Lines are written out in pieces of about this size, the last one by close().
  static constexpr std::size_t BufferBytes = platform::BufferedFile::BufferBytes;

  // Creates the file, or empties an existing one, for writing. Written behind, the lines
  // are written out on a worker thread while the caller makes the next ones.
  static TextFile create(std::string name, platform::FileSystem& fileSystem,
                         platform::WriteOut writeOut = platform::WriteOut::InCall);
  // The same over a file already open and empty, such as a platform::Replacement's.
  static TextFile over(std::string name, std::unique_ptr<platform::File> file,
                       platform::WriteOut writeOut = platform::WriteOut::InCall);

  // Destroying an open file closes it, writing out what is buffered; errors are not
  // reported. Assigning to an open file does the same first.
  TextFile(TextFile&&) noexcept = default;
  TextFile& operator=(TextFile&&) noexcept = default;

  // Writes utf8 converted to Windows-1251, then CR LF. Every other byte is written as it is,
  // a lone CR inside the text too. A character the code page lacks, and any byte that is
  // not valid UTF-8, becomes '?'. When writing out the buffer fails, the buffered lines are
  // dropped and the error (Write) is raised; every later line raises it again, and nothing
  // more reaches the file. Written behind, that failure is raised by the line that writes
  // out the next piece, or by awaitWrites() or close().
  void writeLine(std::string_view utf8);

  // Lets fill write ASCII text, whole lines with their CR LF, straight into the buffer, for
  // many short lines made by the caller: fill(char* out) writes at most `most` bytes at out
  // and returns how many it wrote. Errors as for writeLine.
  // REQUIRES: most <= BufferBytes; fill writes bytes below 0x80 only.
  template <class Fill>
  void writeAscii(std::size_t most, Fill&& fill) {
    file_.commit(fill(file_.room(most).data()));
  }

  // Writes out the buffered lines and closes the file. Once close returns, every line is in
  // the file. The file is closed even when this raises (Write or Close; Write too when an
  // earlier line failed).
  void close() { file_.close(); }

  // Writes out the buffered lines and forces the file to the disk. Errors as for close(),
  // Flush when forcing fails; the file stays open.
  void sync() { file_.sync(); }

  // Returns once the lines written out so far are in the file; the lines still buffered stay
  // buffered. When a write has failed, the buffered lines are dropped and its error (Write)
  // is raised. Nothing to wait for unless written behind.
  void awaitWrites() { file_.awaitWrites(); }

  bool isOpen() const { return file_.isOpen(); }
  const std::string& name() const { return file_.name(); }

 private:
  TextFile(std::string name, std::unique_ptr<platform::File> file, platform::WriteOut writeOut);

  void writeLongLine(std::string_view utf8);

  platform::BufferedFile file_;
};

}  // namespace report
