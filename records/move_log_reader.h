// MoveLogReader: the move log "Success" read back in file order, in large pieces, for the
// report and the chart. A trailing part of a record (a log cut
// short) is no record: reading ends before it. Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/file_system.h"

namespace records {

class MoveLogReader {
 public:
  // How many bytes of the log are read at once: a piece that stays in the processor's cache
  // while it is used, and few fresh pages to fault in for each reader (a fault costs as much
  // as copying several pages on a virtual machine). Larger pieces read no faster.
  static constexpr std::size_t PieceBytes = std::size_t{1} << 18;

  // How the log is opened: for reading and writing, as the report's export opens it, or for
  // reading alone, so that a log the user may not write can still be drawn.
  enum class Access { ReadingAndWriting, Reading };

  // Opens name as an existing file, at its first record. Raises InOutError (Open) when it
  // cannot. fileSystem must outlive the reader.
  MoveLogReader(platform::FileSystem& fileSystem, const std::string& name,
                Access access = Access::ReadingAndWriting);
  MoveLogReader(const MoveLogReader&) = delete;
  MoveLogReader& operator=(const MoveLogReader&) = delete;
  // An open log is closed quietly; call close() to learn of errors.
  ~MoveLogReader() = default;

  // The next records in file order, at least one, decoded; empty once the end is reached.
  // The span stays valid until the next call. Raises InOutError (Read) naming the file.
  std::span<const std::int32_t> next();

  // Closes the file; it counts as closed even when this raises InOutError (Close).
  void close() { file_->close(); }

  const std::string& name() const { return file_->name(); }

 private:
  char* pieceBytes() { return reinterpret_cast<char*>(values_.get()); }

  std::unique_ptr<platform::File> file_;
  // PieceBytes long, left uninitialised: a short log touches only the start of it. The log's
  // bytes are read into it and decoded where they lie, which on a little-endian host they
  // already are, so the records are never copied.
  std::unique_ptr<std::int32_t[]> values_;
  std::uint64_t offset_ = 0;  // of the next byte to read
  std::size_t given_ = 0;     // the records the last next() gave, at the start of the piece
  std::size_t carried_ = 0;   // the start of a record that the last read cut off, after them
};

}  // namespace records
