#include "platform/errors.h"

#include <system_error>

namespace platform {

namespace {

std::string composeMessage(const std::string& fileName, FileOperation operation, int errorCode) {
  return "Ошибка ввода-вывода: файл \"" + fileName + "\": не удалось " + operationText(operation) +
         ": " + reasonText(errorCode);
}

}  // namespace

InOutError::InOutError(std::string fileName, FileOperation operation, int errorCode)
    : Error(composeMessage(fileName, operation, errorCode)),
      fileName_(std::move(fileName)),
      operation_(operation),
      errorCode_(errorCode) {}

const char* operationText(FileOperation operation) {
  switch (operation) {
    case FileOperation::Open:
      return "открыть";
    case FileOperation::Create:
      return "создать";
    case FileOperation::Read:
      return "прочитать";
    case FileOperation::Write:
      return "записать";
    case FileOperation::Flush:
      return "сбросить на диск";
    case FileOperation::Close:
      return "закрыть";
    case FileOperation::Rename:
      return "переименовать";
    case FileOperation::Remove:
      return "удалить";
  }
  return "обработать";
}

std::string reasonText(int errorCode) {
  if (errorCode == InOutError::EndOfFile) return "достигнут конец файла";
  // generic_category's message is the thread-safe strerror of the C library.
  return std::generic_category().message(errorCode);
}

}  // namespace platform
