// RecordFile: a file of signed 32-bit little-endian records, read a record at a time from
// the start (the running total's one record) and appended at the end through a large
// buffer. Long files are read with records::MoveLogReader instead. Every failing step
// raises InOutError naming the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/buffered_file.h"
#include "platform/file_system.h"

namespace records {

class RecordFile {
 public:
  // Appends are written out in pieces of this size, the last one by close().
  static constexpr std::size_t BufferBytes = platform::BufferedFile::BufferBytes;

  // Opens an existing file for reading and writing, at its first record. Reports failure
  // as an empty result and never raises, whatever the reason (most often a missing file).
  static std::optional<RecordFile> tryOpen(std::string name, platform::FileSystem& fileSystem);
  // The same, but a failure raises InOutError (Open).
  static RecordFile open(std::string name, platform::FileSystem& fileSystem);
  // Creates the file, or empties an existing one, for reading and writing.
  static RecordFile create(std::string name, platform::FileSystem& fileSystem);

  // Destroying an open file closes it, writing out what is buffered; errors are not
  // reported. Assigning to an open file does the same first.
  RecordFile(RecordFile&&) noexcept = default;
  RecordFile& operator=(RecordFile&&) noexcept = default;

  // Reads the next record. Raises InOutError (Read) with EndOfFile when fewer than 4 bytes
  // are left; the position stays. Records appended so far are written out first, so they
  // can be read.
  std::int32_t read();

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
  RecordFile(std::string name, std::unique_ptr<platform::File> file);

  platform::BufferedFile file_;
  std::uint64_t readOffset_ = 0;  // file offset of the next record to read
};

}  // namespace records
