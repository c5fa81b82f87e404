// GetLastError values as the program's reasons.
#include "platform/system_error.h"

#include <windows.h>

#include "platform/win32/newer_error_numbers.h"

namespace platform {

// Turns a GetLastError code, passed as an int, into the program's FileError reason; several codes
// share one reason, and any code not listed falls to Other, so callers get a reason for every
// value.
FileError fileErrorOf(int systemCode) {
  switch (static_cast<DWORD>(systemCode)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    // A missing drive, network path or share counts as a missing file, since the name leads
    // nowhere either way.
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return FileError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
      return FileError::AccessDenied;
    case ERROR_PRIVILEGE_NOT_HELD:
      return FileError::NotPermitted;
    case ERROR_DIRECTORY:  // the directory name is invalid
      return FileError::NotDirectory;
    // A busy or broken pipe means the name reached a pipe, not a regular file; the named-pipe test
    // expects exactly this reason.
    case ERROR_PIPE_BUSY:
    case ERROR_BAD_PIPE:
      return FileError::NotRegularFile;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileError::NoRoom;
    case ERROR_DISK_QUOTA_EXCEEDED:
      return FileError::QuotaExceeded;
    case ERROR_WRITE_PROTECT:
      return FileError::ReadOnlyFileSystem;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_SECTOR_NOT_FOUND:
      return FileError::DeviceError;
    case ERROR_TOO_MANY_OPEN_FILES:
      return FileError::TooManyOpenFiles;
    case ERROR_FILENAME_EXCED_RANGE:
    // A buffer that overflows while a name is handled is reported as a name too long.
    case ERROR_BUFFER_OVERFLOW:
      return FileError::NameTooLong;
    case ERROR_CANT_RESOLVE_FILENAME:
    // Both a name that cannot be resolved and a stop at a symbolic link count as a loop of links.
    case ERROR_STOPPED_ON_SYMLINK:
      return FileError::LinkLoop;
    case ERROR_FILE_TOO_LARGE:
      return FileError::FileTooLarge;
    case ERROR_BUSY:
      return FileError::Busy;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    // A file mapped into memory by some process is in use, just like a share or lock clash.
    case ERROR_USER_MAPPED_FILE:
      return FileError::InUse;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileError::Exists;
    case ERROR_INVALID_HANDLE:
      return FileError::NotOpen;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return FileError::OutOfMemory;
    case ERROR_HANDLE_EOF:
      return FileError::EndOfFile;
    // Every other code, ERROR_NOT_SUPPORTED among them, becomes Other, and the caller keeps the
    // raw number.
    default:
      return FileError::Other;
  }
}

}  // namespace platform
