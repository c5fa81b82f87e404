#include "records/move_log_reader.h"

#include <cstring>

#include "platform/coding.h"

namespace records {

MoveLogReader::MoveLogReader(platform::FileSystem& fileSystem, const std::string& name)
    : file_(fileSystem.openExisting(name)),
      bytes_(std::make_unique_for_overwrite<char[]>(PieceBytes)) {
  values_.reserve(PieceBytes / platform::RecordSize);
}

std::span<const std::int32_t> MoveLogReader::next() {
  values_.clear();
  // A read may return fewer bytes than asked, even less than a record: read on until a
  // whole record is there or the file ends.
  while (values_.empty()) {
    const std::size_t got =
        file_->readAt(offset_, std::span<char>(bytes_.get() + carried_, PieceBytes - carried_));
    if (got == 0) break;
    offset_ += got;
    const std::size_t bytes = carried_ + got;
    const std::size_t whole = bytes - bytes % platform::RecordSize;
    // Sized first and filled by index, so that the loop compiles to plain wide loads.
    values_.resize(whole / platform::RecordSize);
    for (std::size_t i = 0; i < values_.size(); ++i)
      values_[i] = platform::decodeFixed32(bytes_.get() + i * platform::RecordSize);
    carried_ = bytes - whole;
    std::memmove(bytes_.get(), bytes_.get() + whole, carried_);
  }
  return values_;
}

}  // namespace records
