// RecordFile: a file of signed 32-bit little-endian records, read from the start and
// appended at the end, both through large buffers. Every failing step raises InOutError
// naming the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/buffered_file.h"
#include "platform/file_system.h"

namespace platform {

class RecordFile {
 public:
  // Appends are written out in pieces of this size, the last one by close().
  static constexpr std::size_t BufferBytes = BufferedFile::BufferBytes;

  // Opens an existing file for reading and writing, at its first record. Reports failure
  // as an empty result and never raises, whatever the reason (most often a missing file).
  static std::optional<RecordFile> tryOpen(std::string name, FileSystem& fileSystem);
  // The same, but a failure raises InOutError (Open).
  static RecordFile open(std::string name, FileSystem& fileSystem);
  // Creates the file, or empties an existing one, for reading and writing.
  static RecordFile create(std::string name, FileSystem& fileSystem);

  // Destroying an open file closes it, writing out what is buffered; errors are not
  // reported. Assigning to an open file does the same first.
  RecordFile(RecordFile&&) noexcept = default;
  RecordFile& operator=(RecordFile&&) noexcept = default;

  // Reads the next record. Raises InOutError (Read) with EndOfFile when fewer than 4 bytes
  // are left. Records appended so far are written out first, so they can be read.
  std::int32_t read();
  // True when fewer bytes than a whole record are left to read.
  bool atEnd();

  // Adds records at the end of the file, buffered. When writing out the buffer fails, the
  // file is cut back to whole records (a prefix of what was appended) where the system
  // allows, the buffered records are dropped and the write error is raised; every later
  // append raises it again, and nothing more reaches the file.
  void append(std::int32_t value) { append(std::span<const std::int32_t>(&value, 1)); }
  void append(std::span<const std::int32_t> values);

  // Writes out the buffered records and closes the file. The file is closed even when this
  // raises (Write when the last records cannot be written, Close when closing fails).
  void close() { file_.close(); }

  bool isOpen() const { return file_.isOpen(); }
  const std::string& name() const { return file_.name(); }

 private:
  RecordFile(std::string name, std::unique_ptr<File> file);

  // Makes at least one whole record readable, unless the file ends first.
  void fillReadBuffer();

  BufferedFile file_;
  static constexpr std::size_t FirstReadBytes = 4096;
  std::unique_ptr<char[]> readBuffer_;  // readCapacity_ long, allocated at the first read
  std::size_t readCapacity_ = 0;
  std::size_t readStart_ = 0;     // first unread byte in readBuffer_
  std::size_t readEnd_ = 0;       // end of the bytes read into readBuffer_
  std::uint64_t readOffset_ = 0;  // file offset of the byte after readBuffer_'s last
};

}  // namespace platform
