#include "records/running_total.h"

#include <optional>

#include "platform/replace_file.h"
#include "records/coding.h"
#include "records/record_file.h"

namespace records {

std::int32_t loadRunningTotal(std::int32_t current, platform::FileSystem& fileSystem) {
  std::optional<records::RecordFile> file =
      records::RecordFile::tryOpen(RunningTotalFile, fileSystem);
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

void saveRunningTotal(std::int32_t total, platform::FileSystem& fileSystem) {
  char record[records::RecordSize];
  records::encodeFixed32(record, total);
  replaceFile(fileSystem, RunningTotalFile, record);
}

}  // namespace records
