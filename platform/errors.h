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
// that makes an action of the game one step for every window of it.
enum class FileOperation { Open, Create, Read, Write, Flush, Close, Rename, Remove, Lock };

// A file step that failed. errorCode() is the system's errno value, or one of the program's
// own reasons below, all negative.
class InOutError : public Error {
 public:
  // A read found fewer bytes than a record holds.
  static constexpr int EndOfFile = -1;
  // The name is a device, a FIFO or a socket (a directory has EISDIR), which the program
  // neither reads, writes nor replaces.
  static constexpr int NotRegularFile = -2;
  // Another window of the game held the lock for longer than an action waits.
  static constexpr int LockedElsewhere = -3;
  // The file is no longer the one this window wrote: another game has written it since.
  static constexpr int ChangedSinceWritten = -4;

  InOutError(std::string fileName, FileOperation operation, int errorCode);
  // The same error, its message followed by advice: a sentence on what the player can do.
  InOutError(const InOutError& error, const std::string& advice);

  const std::string& fileName() const { return fileName_; }
  FileOperation operation() const { return operation_; }
  int errorCode() const { return errorCode_; }
  bool isEndOfFile() const { return errorCode_ == EndOfFile; }

 private:
  std::string fileName_;
  FileOperation operation_;
  int errorCode_;
};

// The Russian phrase for a step, as it appears in messages ("прочитать").
const char* operationText(FileOperation operation);

// The system's reason for errorCode in Russian, or the end-of-file phrase. A reason the
// program has no wording of its own for reads "системная ошибка N", N being errorCode.
std::string reasonText(int errorCode);

}  // namespace platform
