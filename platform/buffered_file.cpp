#include "platform/buffered_file.h"

#include <exception>
#include <functional>
#include <utility>

namespace platform {

BufferedFile::BufferedFile(std::string name, std::unique_ptr<File> file, std::size_t unit,
                           WriteOut writeOut)
    : name_(std::move(name)), file_(std::move(file)), unit_(unit), writeOut_(writeOut) {}

BufferedFile& BufferedFile::operator=(BufferedFile&& other) noexcept {
  if (this == &other) return *this;
  closeQuietly();
  name_ = std::move(other.name_);
  file_ = std::move(other.file_);
  unit_ = other.unit_;
  buffer_ = std::move(other.buffer_);
  pending_ = std::exchange(other.pending_, 0);
  writeError_ = other.writeError_;
  writeOut_ = other.writeOut_;
  // A job in flight keeps its piece and its file: both live on the heap and move along.
  handedOver_ = std::move(other.handedOver_);
  worker_ = std::move(other.worker_);
  return *this;
}

File& BufferedFile::file(FileOperation operation) {
  if (!file_) throw InOutError(name_, operation, FileError::NotOpen);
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
  if (writeError_) throw writeError();
  return out;
}

void BufferedFile::writeOut() {
  awaitWrites();
  if (pending_ == 0) return;
  writable();
  if (writeOut_ == WriteOut::Behind) return handOver();
  appendToFile(std::span<const char>(buffer_.get(), std::exchange(pending_, 0)));
}

// The full buffer goes to the worker and the spare one, free since awaitWrites(), takes its
// place. Everything that can fail comes before the first change, so that a failure leaves
// the piece to be written in the call.
void BufferedFile::handOver() {
  std::function<void()> job;
  try {
    if (!handedOver_) handedOver_ = std::make_unique_for_overwrite<char[]>(BufferBytes);
    if (!worker_) worker_ = std::make_unique<WorkerThread>();
    job = [&file = *file_, piece = std::span<const char>(buffer_.get(), pending_)] {
      file.append(piece);
    };
  } catch (const std::exception&) {  // no memory, or no thread to be had
    appendToFile(std::span<const char>(buffer_.get(), std::exchange(pending_, 0)));
    return;
  }
  pending_ = 0;
  std::swap(buffer_, handedOver_);
  worker_->start(std::move(job));
}

void BufferedFile::awaitWrites() {
  if (worker_) {
    try {
      worker_->wait();
    } catch (const InOutError& error) {
      failed({error.reason(), error.systemCode()});
      throw;
    } catch (...) {  // a file that broke its contract: still nothing more after the gap
      failed({FileError::DeviceError, 0});
      throw;
    }
  }
  if (writeError_) throw writeError();
}

void BufferedFile::writeThrough(std::span<const char> bytes) {
  writable();
  writeOut();
  awaitWrites();
  appendToFile(bytes);
}

void BufferedFile::appendToFile(std::span<const char> bytes) {
  File& out = writable();
  try {
    out.append(bytes);
  } catch (const InOutError& error) {
    failed({error.reason(), error.systemCode()});
    throw;
  } catch (...) {
    failed({FileError::DeviceError, 0});
    throw;
  }
}

InOutError BufferedFile::writeError() const {
  return InOutError(name_, FileOperation::Write, writeError_->reason, writeError_->systemCode);
}

void BufferedFile::failed(WriteFailure failure) noexcept {
  writeError_ = failure;
  cutToWholeUnits();
  pending_ = 0;
  buffer_.reset();  // so that room() goes through makeRoom, which raises the error again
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

void BufferedFile::sync() {
  writeOut();
  awaitWrites();
  writable().sync();
}

void BufferedFile::close() {
  file(FileOperation::Close);
  try {
    writeOut();
    awaitWrites();  // raises too when an earlier write failed
  } catch (...) {
    closeQuietly();
    throw;
  }
  std::unique_ptr<File> closing = std::move(file_);
  worker_.reset();
  handedOver_.reset();
  buffer_.reset();
  closing->close();
}

void BufferedFile::closeQuietly() noexcept {
  if (!file_) return;
  try {
    writeOut();
    awaitWrites();
  } catch (...) {
  }
  worker_.reset();  // waits for a job still in flight, should raising have cut the above short
  try {
    file_->close();
  } catch (...) {
  }
  file_.reset();
  handedOver_.reset();
  buffer_.reset();
}

}  // namespace platform
