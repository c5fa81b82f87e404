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
// a file too short or unreadable, one the player may not open, a directory, a loop of links.
bool isInTheWay(const platform::InOutError& error) {
  using platform::FileError;
  const FileError reason = error.reason();
  return error.operation() == platform::FileOperation::Read || reason == FileError::IsDirectory ||
         reason == FileError::LinkLoop ||
         (error.operation() == platform::FileOperation::Open &&
          (reason == FileError::AccessDenied || reason == FileError::NotPermitted));
}

// The file, or nothing when there is none. A file that is there but cannot be opened raises:
// making it anew would put the current total over the one it holds.
std::optional<RecordFile> openIfThere(platform::FileSystem& fileSystem) {
  try {
    return RecordFile::open(RunningTotalFile, fileSystem);
  } catch (const platform::InOutError& error) {
    if (error.reason() == platform::FileError::NotFound) return std::nullopt;
    throw;
  }
}

std::optional<std::int32_t> readIfThere(platform::FileSystem& fileSystem) {
  std::optional<RecordFile> file = openIfThere(fileSystem);
  if (!file) return std::nullopt;
  const std::int32_t total = file->read();
  file->close();
  return total;
}

std::int32_t readOrMake(std::int32_t current, platform::FileSystem& fileSystem) {
  if (const std::optional<std::int32_t> total = readIfThere(fileSystem)) return *total;
  // Made the same way as a save, so that a crash here cannot leave an empty file that every
  // later load would fail on.
  saveRunningTotal(current, fileSystem);
  return current;
}

// Raises error again, followed by the advice where deleting the file helps.
[[noreturn]] void raiseWithAdvice(const platform::InOutError& error) {
  if (!isInTheWay(error)) throw error;
  throw platform::InOutError(error, StartAfreshAdvice);
}

}  // namespace

std::int32_t loadRunningTotal(std::int32_t current, platform::FileSystem& fileSystem) {
  try {
    return readOrMake(current, fileSystem);
  } catch (const platform::InOutError& error) {
    raiseWithAdvice(error);
  }
}

std::optional<std::int32_t> readRunningTotal(platform::FileSystem& fileSystem) {
  try {
    return readIfThere(fileSystem);
  } catch (const platform::InOutError& error) {
    raiseWithAdvice(error);
  }
}

std::unique_ptr<platform::DirectoryLock> lockGameFiles(platform::FileSystem& fileSystem,
                                                       const std::string& forFile,
                                                       std::chrono::milliseconds patience) {
  std::string total = RunningTotalFile;
  try {
    total = fileSystem.resolveLinks(RunningTotalFile);
  } catch (const platform::InOutError&) {
    // A loop of links: the link's own directory is locked, and loading reports the loop.
  }
  try {
    return fileSystem.lockDirectoryOf(total, patience);
  } catch (const platform::InOutError& error) {
    if (error.reason() == platform::FileError::LockedElsewhere)
      throw platform::InOutError(forFile, error.operation(), error.reason(),
                                 "его занимает другое окно игры");
    throw platform::InOutError(forFile, error.operation(), error.reason(), error.systemCode());
  }
}

void saveRunningTotal(std::int32_t total, platform::FileSystem& fileSystem) {
  char record[RecordSize];
  encodeFixed32(record, total);
  platform::replaceFile(fileSystem, RunningTotalFile, record);
}

}  // namespace records
