#include "records/replace_file.h"

#include "platform/errors.h"

namespace records {

namespace {

// The temporary file is the program's own business, so errors speak of the file it
// stands in for.
[[noreturn]] void raiseFor(const std::string& name, const platform::InOutError& error) {
  throw platform::InOutError(name, error.operation(), error.errorCode());
}

}  // namespace

void replaceFile(platform::FileSystem& fileSystem, const std::string& name,
                 std::span<const char> contents) {
  fileSystem.checkReplaceable(name);
  platform::TemporaryFile temporary;
  try {
    temporary = fileSystem.createTemporaryBeside(name);
  } catch (const platform::InOutError& error) {
    raiseFor(name, error);
  }
  try {
    temporary.file->append(contents);
    temporary.file->sync();
    temporary.file->close();
    fileSystem.rename(temporary.name, name);
  } catch (const platform::InOutError& error) {
    temporary.file.reset();  // closed quietly, if the failure came before close
    try {
      fileSystem.remove(temporary.name);
    } catch (const platform::InOutError&) {
      // The first failure is the one to report; a stray temporary file harms no load.
    }
    raiseFor(name, error);
  }
  fileSystem.syncDirectoryOf(name);
}

}  // namespace records
