/*
 * Implements RecordFile over platform::BufferedFile, which owns the file and the append buffer.
 * Reads go straight to the platform::File that the BufferedFile lends. read() first writes out
 * pending appends and then reads at its own offset, apart from where appends land. This lets one
 * file be appended to and read from in turn.
 */
#include "records/record_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/errors.h"
#include "records/coding.h"

namespace records {

std::optional<RecordFile> RecordFile::tryOpen(std::string name, platform::FileSystem& fileSystem) {
  try {
    return open(std::move(name), fileSystem);
  } catch (const platform::InOutError&) {
    // Only InOutError becomes an empty result; any other exception still propagates.
    return std::nullopt;
  }
}

RecordFile RecordFile::open(std::string name, platform::FileSystem& fileSystem) {
  std::unique_ptr<platform::File> file = fileSystem.openExisting(name);
  return RecordFile(std::move(name), std::move(file));
}

RecordFile RecordFile::create(std::string name, platform::FileSystem& fileSystem) {
  std::unique_ptr<platform::File> file = fileSystem.create(name);
  return RecordFile(std::move(name), std::move(file));
}

RecordFile::RecordFile(std::string name, std::unique_ptr<platform::File> file)
    : file_(std::move(name), std::move(file), RecordSize) {}

std::int32_t RecordFile::read() {
  platform::File& in = file_.file(platform::FileOperation::Read);
  if (file_.hasPending()) file_.writeOut();
  char record[RecordSize];
  std::size_t got = 0;
  // A read may return fewer bytes than asked: read on until the record is whole or the
  // file ends.
  while (got < RecordSize) {
    const std::size_t more =
        in.readAt(readOffset_ + got, std::span<char>(record + got, RecordSize - got));
    if (more == 0)
      throw platform::InOutError(name(), platform::FileOperation::Read,
                                 platform::FileError::EndOfFile);
    got += more;
  }
  // The offset moves only after a whole record, so an EndOfFile leaves the position where it was.
  readOffset_ += RecordSize;
  return decodeFixed32(record);
}

void RecordFile::append(std::span<const std::int32_t> values) {
  while (!values.empty()) {
    const std::span<char> room = file_.room(RecordSize);
    // For example, with 10 bytes of room and 5 values, 2 are encoded and committed and the loop
    // asks for room for the other 3.
    const std::size_t count = std::min(values.size(), room.size() / RecordSize);
    for (std::size_t i = 0; i < count; ++i) encodeFixed32(room.data() + i * RecordSize, values[i]);
    file_.commit(count * RecordSize);
    values = values.subspan(count);
  }
}

}  // namespace records
