#include "records/move_log_reader.h"

#include <bit>
#include <cstring>

#include "records/coding.h"

namespace records {

MoveLogReader::MoveLogReader(platform::FileSystem& fileSystem, const std::string& name,
                             Access access)
    : file_(access == Access::Reading ? fileSystem.openForReading(name)
                                      : fileSystem.openExisting(name)),
      values_(std::make_unique_for_overwrite<std::int32_t[]>(PieceBytes / records::RecordSize)) {}

std::span<const std::int32_t> MoveLogReader::next() {
  char* const bytes = pieceBytes();
  std::memmove(bytes, bytes + given_ * records::RecordSize, carried_);
  given_ = 0;
  // A read may return fewer bytes than asked, even less than a record: read on until a
  // whole record is there or the file ends.
  while (given_ == 0) {
    const std::size_t got =
        file_->readAt(offset_, std::span<char>(bytes + carried_, PieceBytes - carried_));
    if (got == 0) break;
    offset_ += got;
    given_ = (carried_ + got) / records::RecordSize;
    carried_ = (carried_ + got) % records::RecordSize;
  }
  if constexpr (std::endian::native != std::endian::little) {
    // Each record is read whole before its value is stored over it.
    for (std::size_t i = 0; i < given_; ++i)
      values_[i] = records::decodeFixed32(bytes + i * records::RecordSize);
  }
  return {values_.get(), given_};
}

}  // namespace records
