#include "records/running_total.h"

#include <optional>

#include "platform/errors.h"
#include "platform/replace_file.h"
#include "records/coding.h"
#include "records/record_file.h"

namespace records {

namespace {

// A total that cannot be read fails every game the same way, so its error says how to go on.
constexpr const char* StartAfreshAdvice = "Чтобы начать счёт заново, удалите «AllSuccess».";

// Whether the error comes from what stands under the file's name, so that deleting it helps:
// a file too short or unreadable, a directory, a loop of links.
bool isInTheWay(const platform::InOutError& error) {
  return error.operation() == platform::FileOperation::Read ||
         error.reason() == platform::FileError::IsDirectory ||
         error.reason() == platform::FileError::LinkLoop;
}

std::int32_t readOrMake(std::int32_t current, platform::FileSystem& fileSystem) {
  std::optional<RecordFile> file = RecordFile::tryOpen(RunningTotalFile, fileSystem);
  if (!file) {
    // Made the same way as a save, so that a crash here cannot leave an empty file that
    // every later load would fail on.
    saveRunningTotal(current, fileSystem);
    return current;
  }
  const std::int32_t total = file->read();
  file->close();
  return total;
}

}  // namespace

std::int32_t loadRunningTotal(std::int32_t current, platform::FileSystem& fileSystem) {
  try {
    return readOrMake(current, fileSystem);
  } catch (const platform::InOutError& error) {
    if (!isInTheWay(error)) throw;
    throw platform::InOutError(error, StartAfreshAdvice);
  }
}

void saveRunningTotal(std::int32_t total, platform::FileSystem& fileSystem) {
  char record[RecordSize];
  encodeFixed32(record, total);
  platform::replaceFile(fileSystem, RunningTotalFile, record);
}

}  // namespace records
