// errno values as the program's reasons.
#include "platform/system_error.h"

#include <cerrno>

namespace platform {

// Translates a POSIX errno into FileError by a plain switch, so that callers test FileError values
// only.
FileError fileErrorOf(int systemCode) {
  switch (systemCode) {
    case ENOENT:
      return FileError::NotFound;
    case EACCES:
      return FileError::AccessDenied;
    case EPERM:
      return FileError::NotPermitted;
    case EISDIR:
      return FileError::IsDirectory;
    case ENOTDIR:
      return FileError::NotDirectory;
    case ENOSPC:
      return FileError::NoRoom;
    // EDQUOT stays apart from ENOSPC so messages tell a full quota from a full disk.
    case EDQUOT:
      return FileError::QuotaExceeded;
    case EROFS:
      return FileError::ReadOnlyFileSystem;
    case EIO:
      return FileError::DeviceError;
    case EMFILE:
      return FileError::TooManyOpenFiles;
    case ENFILE:
      return FileError::TooManyOpenFilesInSystem;
    case ENAMETOOLONG:
      return FileError::NameTooLong;
    case ELOOP:
      return FileError::LinkLoop;
    // A write past the file-size limit yields EFBIG once failWritesPastTheSizeLimit has run.
    case EFBIG:
      return FileError::FileTooLarge;
    case EBUSY:
      return FileError::Busy;
    case ETXTBSY:
      return FileError::TextFileBusy;
    case EEXIST:
      return FileError::Exists;
    case EBADF:
      return FileError::NotOpen;
    case ENOMEM:
      return FileError::OutOfMemory;
    // Any other number, 0 included, gives Other; systemError still keeps the raw number.
    default:
      return FileError::Other;
  }
}

}  // namespace platform
