#include "platform/record_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/coding.h"
#include "platform/errors.h"

namespace platform {

std::optional<RecordFile> RecordFile::tryOpen(std::string name, FileSystem& fileSystem) {
  try {
    return open(std::move(name), fileSystem);
  } catch (const InOutError&) {
    return std::nullopt;
  }
}

RecordFile RecordFile::open(std::string name, FileSystem& fileSystem) {
  std::unique_ptr<File> file = fileSystem.openExisting(name);
  return RecordFile(std::move(name), std::move(file));
}

RecordFile RecordFile::create(std::string name, FileSystem& fileSystem) {
  std::unique_ptr<File> file = fileSystem.create(name);
  return RecordFile(std::move(name), std::move(file));
}

RecordFile::RecordFile(std::string name, std::unique_ptr<File> file)
    : file_(std::move(name), std::move(file), RecordSize) {}

std::int32_t RecordFile::read() {
  fillReadBuffer();
  if (readEnd_ - readStart_ < RecordSize)
    throw InOutError(name(), FileOperation::Read, InOutError::EndOfFile);
  const std::int32_t value = decodeFixed32(readBuffer_.get() + readStart_);
  readStart_ += RecordSize;
  return value;
}

bool RecordFile::atEnd() {
  fillReadBuffer();
  return readEnd_ - readStart_ < RecordSize;
}

void RecordFile::fillReadBuffer() {
  File& in = file_.file(FileOperation::Read);
  if (readEnd_ - readStart_ >= RecordSize) return;
  if (file_.hasPending()) file_.writeOut();
  // The buffer starts small and doubles at each refill up to BufferBytes, so reading the one
  // record of the running total costs no large allocation while a long log is still read
  // in large pieces.
  const std::size_t left = readEnd_ - readStart_;
  const std::size_t capacity =
      readBuffer_ ? std::min(2 * readCapacity_, BufferBytes) : FirstReadBytes;
  if (capacity != readCapacity_) {
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (left) std::memcpy(larger.get(), readBuffer_.get() + readStart_, left);
    readBuffer_ = std::move(larger);
    readCapacity_ = capacity;
  } else {
    // The bytes of a record that the last read cut in two move to the front.
    std::memmove(readBuffer_.get(), readBuffer_.get() + readStart_, left);
  }
  readStart_ = 0;
  readEnd_ = left;
  while (readEnd_ < RecordSize) {
    const std::size_t got = in.readAt(
        readOffset_, std::span<char>(readBuffer_.get() + readEnd_, readCapacity_ - readEnd_));
    if (got == 0) return;
    readEnd_ += got;
    readOffset_ += got;
  }
}

void RecordFile::append(std::span<const std::int32_t> values) {
  while (!values.empty()) {
    const std::span<char> room = file_.room(RecordSize);
    const std::size_t count = std::min(values.size(), room.size() / RecordSize);
    for (std::size_t i = 0; i < count; ++i) encodeFixed32(room.data() + i * RecordSize, values[i]);
    file_.commit(count * RecordSize);
    values = values.subspan(count);
  }
}

}  // namespace platform
