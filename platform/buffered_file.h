// BufferedFile: an open File and a large buffer of bytes bound for its end, the common part
// of the record and the text files. Writing out happens in pieces of up to BufferBytes, so
// that millions of small records or lines cost a few hundred system calls.
//
// Once writing to the file has failed, it takes nothing more: every later write raises that
// error again, without touching the file, and so does close() after closing it. The file
// therefore holds a leading part of what was written to it, cut to whole items, and never
// a later piece after a gap, even when a caller writes on after an error.
//
// Written behind, a full buffer goes to the file on a worker thread while the caller fills
// a second one; the pieces still reach the file one at a time and in order. The failure of
// a piece is then raised by the next call that writes out, by awaitWrites() or by close().
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/worker_thread.h"

namespace platform {

// Who writes a full buffer to the file: the caller, before its call returns, or a worker
// thread while the caller goes on.
enum class WriteOut { InCall, Behind };

class BufferedFile {
 public:
  static constexpr std::size_t BufferBytes = std::size_t{1} << 20;

  // unit is the size of the file's items (a record's 4 bytes, or 1): when writing out fails
  // part-way, the file is cut back to whole items where the system allows, so a reader
  // finds a sound prefix of what was written.
  BufferedFile(std::string name, std::unique_ptr<File> file, std::size_t unit,
               WriteOut writeOut = WriteOut::InCall);
  BufferedFile(BufferedFile&&) noexcept = default;
  BufferedFile& operator=(BufferedFile&& other) noexcept;
  // Closes an open file, writing out what is buffered; errors are not reported.
  ~BufferedFile() { closeQuietly(); }

  // The open file; raises InOutError (operation, NotOpen) once it is closed. Written behind,
  // a piece may still be on its way to it: awaitWrites() first to read what was written.
  File& file(FileOperation operation);

  // The free part of the buffer, at least `bytes` long: what is buffered is written out
  // first when less is free. Bytes put there count once commit()ted.
  // REQUIRES: bytes <= BufferBytes; commit() no more than the room's size.
  std::span<char> room(std::size_t bytes) {
    // Inline for the common case: the buffer exists (so the file is open) and has room.
    if (buffer_ && bytes <= BufferBytes - pending_)
      return {buffer_.get() + pending_, BufferBytes - pending_};
    return makeRoom(bytes);
  }
  void commit(std::size_t bytes) { pending_ += bytes; }
  bool hasPending() const { return pending_ > 0; }

  // Writes the buffered bytes to the file. Behind, it first waits for the piece handed over
  // before, then hands these over; when a worker thread cannot be had, it writes them in the
  // call. When writing fails (this piece or, behind, the one before), the buffered bytes are
  // dropped and the error (Write) is raised.
  void writeOut();
  // Returns once every piece written out so far is in the file; raises the failure of one,
  // or of any write before. Nothing to wait for when writing out in the call.
  void awaitWrites();
  // Writes out what is buffered, then bytes, straight to the file: for a piece larger than
  // the buffer.
  void writeThrough(std::span<const char> bytes);

  // Writes out what is buffered and forces the file to the disk (Flush when that fails).
  void sync();

  // Writes out and closes the file, which is closed even when this raises (Write, Close).
  void close();
  void closeQuietly() noexcept;

  bool isOpen() const { return file_ != nullptr; }
  const std::string& name() const { return name_; }

 private:
  std::span<char> makeRoom(std::size_t bytes);
  // The open file, unless a write to it has failed: then that error is raised again.
  File& writable();
  void appendToFile(std::span<const char> bytes);
  void handOver();
  // Takes the failure of a write: later writes raise it again, nothing more is written.
  struct WriteFailure {
    FileError reason;
    int systemCode;
  };
  void failed(WriteFailure failure) noexcept;
  // The failure of the write that failed raised again. REQUIRES: writeError_.
  InOutError writeError() const;
  void cutToWholeUnits() noexcept;

  std::string name_;
  std::unique_ptr<File> file_;
  std::size_t unit_;
  // BufferBytes long, allocated at the first write while the file is open, else null.
  std::unique_ptr<char[]> buffer_;
  std::size_t pending_ = 0;                 // bytes in buffer_ not yet written out
  std::optional<WriteFailure> writeError_;  // why the write that failed did, if one did
  WriteOut writeOut_;
  // Written behind: the buffer last handed over, which the worker's job alone touches until
  // awaitWrites(), and the worker, both made at the first hand-over.
  std::unique_ptr<char[]> handedOver_;
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace platform
