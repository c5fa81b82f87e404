#include "platform/buffered_file.h"

#include <cerrno>
#include <utility>

namespace platform {

BufferedFile::BufferedFile(std::string name, std::unique_ptr<File> file, std::size_t unit)
    : name_(std::move(name)), file_(std::move(file)), unit_(unit) {}

BufferedFile& BufferedFile::operator=(BufferedFile&& other) noexcept {
  if (this == &other) return *this;
  closeQuietly();
  name_ = std::move(other.name_);
  file_ = std::move(other.file_);
  unit_ = other.unit_;
  buffer_ = std::move(other.buffer_);
  pending_ = std::exchange(other.pending_, 0);
  writeError_ = other.writeError_;
  return *this;
}

File& BufferedFile::file(FileOperation operation) {
  if (!file_) throw InOutError(name_, operation, EBADF);
  return *file_;
}

std::span<char> BufferedFile::makeRoom(std::size_t bytes) {
  writable();
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(BufferBytes);
  if (bytes > BufferBytes - pending_) writeOut();
  return {buffer_.get() + pending_, BufferBytes - pending_};
}

File& BufferedFile::writable() {
  File& out = file(FileOperation::Write);
  if (writeError_) throw InOutError(name_, FileOperation::Write, *writeError_);
  return out;
}

void BufferedFile::writeOut() {
  const std::size_t bytes = std::exchange(pending_, 0);
  if (bytes == 0) return;
  appendToFile(std::span<const char>(buffer_.get(), bytes));
}

void BufferedFile::writeThrough(std::span<const char> bytes) {
  writable();
  writeOut();
  appendToFile(bytes);
}

void BufferedFile::appendToFile(std::span<const char> bytes) {
  File& out = writable();
  try {
    out.append(bytes);
  } catch (const InOutError& error) {
    writeError_ = error.errorCode();
    cutToWholeUnits();
    buffer_.reset();  // so that room() goes through makeRoom, which raises the error again
    throw;
  }
}

// A write cut short by a full disk may end inside an item. Where even the cut fails (on a
// device, say) nothing more can be done.
void BufferedFile::cutToWholeUnits() noexcept {
  if (unit_ <= 1) return;
  try {
    const std::uint64_t size = file_->size();
    if (size % unit_ != 0) file_->truncate(size - size % unit_);
  } catch (...) {
  }
}

void BufferedFile::close() {
  file(FileOperation::Close);
  try {
    writeOut();
  } catch (const InOutError&) {
    closeQuietly();
    throw;
  }
  if (writeError_) {
    closeQuietly();
    throw InOutError(name_, FileOperation::Write, *writeError_);
  }
  std::unique_ptr<File> closing = std::move(file_);
  buffer_.reset();
  closing->close();
}

void BufferedFile::closeQuietly() noexcept {
  if (!file_) return;
  try {
    writeOut();
  } catch (...) {
  }
  try {
    file_->close();
  } catch (...) {
  }
  file_.reset();
  buffer_.reset();
}

}  // namespace platform
