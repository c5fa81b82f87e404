// Where the file layer meets the system: the system's error numbers (errno on POSIX,
// GetLastError on Windows) become the program's FileError here and nowhere else, so that
// callers test FileError values only. Each system has its own implementation
// (platform/posix/system_error.cpp, platform/win32/system_error.cpp).
#pragma once

#include <string>

#include "platform/errors.h"

namespace platform {

// The program's reason for the system's error number, Other for one it has no name for.
FileError fileErrorOf(int systemCode);

// The error of the file step operation on fileName, failed with the system's systemCode.
inline InOutError systemError(const std::string& fileName, FileOperation operation,
                              int systemCode) {
  return InOutError(fileName, operation, fileErrorOf(systemCode), systemCode);
}

}  // namespace platform
