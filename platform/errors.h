// The platform's error types. Failing file steps raise InOutError, failing conversions
// raise ConvertError; both stop the handler they occur in and reach the standard error
// report, which shows what() to the player. Messages are UTF-8.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that is not an integer, or an integer out of range.
class ConvertError : public Error {
 public:
  using Error::Error;
};

// The file step that failed; it names the step in the message. Lock is taking the lock
// that makes an action one step for every process that takes it.
enum class FileOperation { Open, Create, Read, Write, Flush, Close, Rename, Remove, Lock };

// Why a file step failed, in the program's own terms: the system's error numbers (errno,
// GetLastError) are turned into these where the file layer meets the system
// (platform/system_error.h), and nothing above it looks at them. Other stands for every
// reason the program has no name for; the error then carries the system's number.
enum class FileError {
  NotFound,
  AccessDenied,
  NotPermitted,
  IsDirectory,
  NotDirectory,
  // A device, a FIFO, a pipe or a socket, which the program neither reads, writes nor
  // replaces (a directory is IsDirectory).
  NotRegularFile,
  NoRoom,
  QuotaExceeded,
  ReadOnlyFileSystem,
  DeviceError,
  TooManyOpenFiles,
  TooManyOpenFilesInSystem,
  NameTooLong,
  LinkLoop,
  FileTooLarge,
  Busy,
  TextFileBusy,
  // Another program has the file open in a way that excludes this step.
  InUse,
  Exists,
  NotOpen,
  OutOfMemory,
  // A read found fewer bytes than a record holds.
  EndOfFile,
  // Another process held the lock for longer than the caller would wait.
  LockedElsewhere,
  // The file is no longer the version the caller wrote.
  ChangedSinceWritten,
  Other,
};

// A file step that failed: the file, the step and why.
class InOutError : public Error {
 public:
  // systemCode is the system's own number for the failure, where one came from the system
  // (0 otherwise); the message shows it for Other.
  InOutError(std::string fileName, FileOperation operation, FileError reason, int systemCode = 0);
  // The same, with the caller's own wording of the reason in the message: a reason that
  // means something particular where it is raised ("another window of the game holds it").
  InOutError(std::string fileName, FileOperation operation, FileError reason,
             const std::string& wording);
  // The same error, its message followed by advice: a sentence on what the player can do.
  InOutError(const InOutError& error, const std::string& advice);

  const std::string& fileName() const { return fileName_; }
  FileOperation operation() const { return operation_; }
  FileError reason() const { return reason_; }
  int systemCode() const { return systemCode_; }
  bool isEndOfFile() const { return reason_ == FileError::EndOfFile; }

 private:
  std::string fileName_;
  FileOperation operation_;
  FileError reason_;
  int systemCode_;
};

// The Russian phrase for a step, as it appears in messages ("прочитать").
const char* operationText(FileOperation operation);

// The reason in Russian, whatever the language of the system's own messages. Other reads
// "системная ошибка N", N being systemCode.
std::string reasonText(FileError reason, int systemCode = 0);

}  // namespace platform
