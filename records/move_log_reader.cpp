#include "records/move_log_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "records/coding.h"

namespace records {

namespace {

// Where a record starts; a record no file can reach starts at the last offset a file can
// have, where none can be read.
std::uint64_t byteOffset(std::uint64_t record) {
  constexpr auto Beyond = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return record > Beyond / records::RecordSize ? Beyond : record * records::RecordSize;
}

}  // namespace

MoveLogReader::MoveLogReader(platform::FileSystem& fileSystem, const std::string& name,
                             Access access)
    : MoveLogReader(fileSystem, name, 0, std::numeric_limits<std::uint64_t>::max(), access) {}

MoveLogReader::MoveLogReader(platform::FileSystem& fileSystem, const std::string& name,
                             std::uint64_t firstRecord, std::uint64_t endRecord, Access access)
    : file_(access == Access::Reading ? fileSystem.openForReading(name)
                                      : fileSystem.openExisting(name)),
      values_(std::make_unique_for_overwrite<std::int32_t[]>(PieceBytes / records::RecordSize)),
      offset_(byteOffset(firstRecord)),
      endOffset_(byteOffset(endRecord)) {}

std::span<const std::int32_t> MoveLogReader::next() {
  char* const bytes = pieceBytes();
  std::memmove(bytes, bytes + given_ * records::RecordSize, carried_);
  given_ = 0;
  // A read may return fewer bytes than asked, even less than a record: read on until a
  // whole record is there or the file ends.
  while (given_ == 0) {
    const auto room = static_cast<std::size_t>(
        std::min<std::uint64_t>(PieceBytes - carried_, endOffset_ - offset_));
    if (room == 0) break;
    const std::size_t got = file_->readAt(offset_, std::span<char>(bytes + carried_, room));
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
