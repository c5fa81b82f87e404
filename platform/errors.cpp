/*
 * Builds the messages of InOutError and the Russian wording of file steps and reasons. Every
 * constructor passes its text to Error through composeMessage, or extends an existing message,
 * while keeping the file, step, reason and system code for callers to test. reasonText gives the
 * program's own phrase for each named reason and falls back to the system's number for Other.
 */
#include "platform/errors.h"

#include <string>

namespace platform {

namespace {

// Gives "Ошибка ввода-вывода: файл «name»: не удалось <step>: <reason>", the form the tests match
// piece by piece.
std::string composeMessage(const std::string& fileName, FileOperation operation,
                           const std::string& reason) {
  return "Ошибка ввода-вывода: файл «" + fileName + "»: не удалось " + operationText(operation) +
         ": " + reason;
}

}  // namespace

// The base is built before the members, so fileName is read for the message before it is moved
// into fileName_.
InOutError::InOutError(std::string fileName, FileOperation operation, FileError reason,
                       int systemCode)
    : Error(composeMessage(fileName, operation, reasonText(reason, systemCode))),
      fileName_(std::move(fileName)),
      operation_(operation),
      reason_(reason),
      systemCode_(systemCode) {}

// The caller's wording replaces the reason text only in the message. reason_ keeps the FileError,
// and systemCode_ is 0 because no system number came with it.
InOutError::InOutError(std::string fileName, FileOperation operation, FileError reason,
                       const std::string& wording)
    : Error(composeMessage(fileName, operation, wording)),
      fileName_(std::move(fileName)),
      operation_(operation),
      reason_(reason),
      systemCode_(0) {}

// Copies every field of error and adds ". advice" to its message. Advising an already advised
// error appends a second sentence.
InOutError::InOutError(const InOutError& error, const std::string& advice)
    : Error(std::string(error.what()) + ". " + advice),
      fileName_(error.fileName_),
      operation_(error.operation_),
      reason_(error.reason_),
      systemCode_(error.systemCode_) {}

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
    case FileOperation::Lock:
      return "заблокировать";
  }
  // Reached only for a value outside the enumerators, such as one made by a cast; it gives a
  // neutral verb.
  return "обработать";
}

namespace {

// The reasons a player can meet saving or reading the program's files, in the program's
// own wording: the system's would come in its message language, which on many machines is
// English.
const char* russianReason(FileError reason) {
  // Other, and any value outside the enumerators, yields nullptr, which tells reasonText to use
  // the system's number.
  switch (reason) {
    case FileError::NotFound:
      return "нет такого файла или каталога";
    case FileError::AccessDenied:
      return "доступ запрещён";
    case FileError::NotPermitted:
      return "операция не разрешена";
    case FileError::IsDirectory:
      return "это каталог";
    case FileError::NotDirectory:
      return "это не каталог";
    case FileError::NotRegularFile:
      return "это не обычный файл";
    case FileError::NoRoom:
      return "на устройстве не осталось места";
    case FileError::QuotaExceeded:
      return "превышена дисковая квота";
    case FileError::ReadOnlyFileSystem:
      return "файловая система только для чтения";
    case FileError::DeviceError:
      return "ошибка ввода-вывода";
    case FileError::TooManyOpenFiles:
      return "слишком много открытых файлов";
    case FileError::TooManyOpenFilesInSystem:
      return "слишком много открытых файлов в системе";
    case FileError::NameTooLong:
      return "слишком длинное имя файла";
    case FileError::LinkLoop:
      return "слишком много уровней символьных ссылок";
    case FileError::FileTooLarge:
      return "файл слишком велик";
    case FileError::Busy:
      return "устройство или ресурс занято";
    case FileError::TextFileBusy:
      return "текстовый файл занят";
    case FileError::InUse:
      return "файл занят другой программой";
    case FileError::Exists:
      return "файл существует";
    case FileError::NotOpen:
      return "файл не открыт";
    case FileError::OutOfMemory:
      return "недостаточно памяти";
    case FileError::EndOfFile:
      return "достигнут конец файла";
    case FileError::LockedElsewhere:
      return "его занимает другой процесс";
    case FileError::ChangedSinceWritten:
      return "файл изменён другим процессом";
    case FileError::Other:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

// For example, Other with systemCode 38 gives "системная ошибка 38", and with the default 0 gives
// "системная ошибка 0".
std::string reasonText(FileError reason, int systemCode) {
  if (const char* text = russianReason(reason)) return text;
  // The system's text would come in its message language; the number at least names the
  // reason exactly.
  return "системная ошибка " + std::to_string(systemCode);
}

}  // namespace platform
