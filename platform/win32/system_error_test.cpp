/*
 * Checks the mapping from Windows error codes to FileError reasons. The check runs on the codes a
 * player can meet, plus two that must fall to Other. It also checks that an error built from an
 * unmapped code still shows the code in its message. Codes from newer_error_numbers.h are
 * included, so the table also compiles where the headers lack them.
 */
#include "platform/system_error.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/win32/newer_error_numbers.h"

namespace {

using platform::FileError;

// One row of the table: a GetLastError value and the reason fileErrorOf must give for it.
struct Mapping {
  DWORD lastError;
  FileError reason;
};

TEST(WindowsSystemError, EveryErrorAPlayerCanMeetHasItsReason) {
  const Mapping cases[] = {
      {ERROR_FILE_NOT_FOUND, FileError::NotFound},
      {ERROR_PATH_NOT_FOUND, FileError::NotFound},
      {ERROR_ACCESS_DENIED, FileError::AccessDenied},
      {ERROR_DIRECTORY, FileError::NotDirectory},
      {ERROR_PIPE_BUSY, FileError::NotRegularFile},
      {ERROR_DISK_FULL, FileError::NoRoom},
      {ERROR_HANDLE_DISK_FULL, FileError::NoRoom},
      {ERROR_DISK_QUOTA_EXCEEDED, FileError::QuotaExceeded},
      {ERROR_WRITE_PROTECT, FileError::ReadOnlyFileSystem},
      {ERROR_CRC, FileError::DeviceError},
      {ERROR_TOO_MANY_OPEN_FILES, FileError::TooManyOpenFiles},
      {ERROR_FILENAME_EXCED_RANGE, FileError::NameTooLong},
      {ERROR_CANT_RESOLVE_FILENAME, FileError::LinkLoop},
      {ERROR_FILE_TOO_LARGE, FileError::FileTooLarge},
      {ERROR_SHARING_VIOLATION, FileError::InUse},
      {ERROR_LOCK_VIOLATION, FileError::InUse},
      {ERROR_FILE_EXISTS, FileError::Exists},
      {ERROR_ALREADY_EXISTS, FileError::Exists},
      {ERROR_INVALID_HANDLE, FileError::NotOpen},
      {ERROR_NOT_ENOUGH_MEMORY, FileError::OutOfMemory},
      {ERROR_HANDLE_EOF, FileError::EndOfFile},
      {ERROR_INVALID_FUNCTION, FileError::Other},
      {ERROR_NOT_SUPPORTED, FileError::Other},
  };
  // Each row passes the code as an int, as callers do, and a failure prints the code so the
  // failing row is known.
  for (const Mapping& c : cases)
    EXPECT_EQ(platform::fileErrorOf(static_cast<int>(c.lastError)), c.reason)
        << "error " << c.lastError;
}

TEST(WindowsSystemError, AnErrorOfItsOwnKeepsTheNumber) {
  const platform::InOutError error = platform::systemError(
      "AllSuccess", platform::FileOperation::Read, static_cast<int>(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(error.reason(), FileError::Other);
  // The Russian message must contain "system error" followed by the raw code, because the reason
  // Other alone would tell the player nothing.
  EXPECT_NE(std::string(error.what()).find("системная ошибка 50"), std::string::npos);
}

}  // namespace
