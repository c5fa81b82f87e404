/*
 * Checks the POSIX errno-to-FileError table row by row, including numbers without a name that must
 * give Other, and that systemError keeps the raw number for the message.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace {

using platform::FileError;

struct Mapping {
  int errnoValue;
  FileError reason;
};

TEST(PosixSystemError, EveryErrnoAPlayerCanMeetHasItsReason) {
  // ENOSYS, EPROTO and 0 have no case, so they check the Other default.
  const Mapping cases[] = {
      {ENOENT, FileError::NotFound},
      {EACCES, FileError::AccessDenied},
      {EPERM, FileError::NotPermitted},
      {EISDIR, FileError::IsDirectory},
      {ENOTDIR, FileError::NotDirectory},
      {ENOSPC, FileError::NoRoom},
      {EDQUOT, FileError::QuotaExceeded},
      {EROFS, FileError::ReadOnlyFileSystem},
      {EIO, FileError::DeviceError},
      {EMFILE, FileError::TooManyOpenFiles},
      {ENFILE, FileError::TooManyOpenFilesInSystem},
      {ENAMETOOLONG, FileError::NameTooLong},
      {ELOOP, FileError::LinkLoop},
      {EFBIG, FileError::FileTooLarge},
      {EBUSY, FileError::Busy},
      {ETXTBSY, FileError::TextFileBusy},
      {EEXIST, FileError::Exists},
      {EBADF, FileError::NotOpen},
      {ENOMEM, FileError::OutOfMemory},
      {ENOSYS, FileError::Other},
      {EPROTO, FileError::Other},
      {0, FileError::Other},
  };
  // Streaming the errno names the failing row, which the loop would otherwise hide.
  for (const Mapping& c : cases)
    EXPECT_EQ(platform::fileErrorOf(c.errnoValue), c.reason) << "errno " << c.errnoValue;
}

// EPROTO maps to Other, so only systemCode() and the message keep what the system said.
TEST(PosixSystemError, AnErrorOfItsOwnKeepsTheNumber) {
  const platform::InOutError error =
      platform::systemError("AllSuccess", platform::FileOperation::Read, EPROTO);
  EXPECT_EQ(error.reason(), FileError::Other);
  EXPECT_EQ(error.systemCode(), EPROTO);
  EXPECT_NE(std::string(error.what()).find("системная ошибка " + std::to_string(EPROTO)),
            std::string::npos);
  // A named errno still gets its reason through the same mapping.
  EXPECT_EQ(platform::systemError("AllSuccess", platform::FileOperation::Read, ENOSPC).reason(),
            FileError::NoRoom);
}

}  // namespace
