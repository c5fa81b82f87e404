#include "platform/errors.h"

#include <cerrno>
#include <string>

namespace platform {

namespace {

std::string composeMessage(const std::string& fileName, FileOperation operation, int errorCode) {
  return "Ошибка ввода-вывода: файл «" + fileName + "»: не удалось " + operationText(operation) +
         ": " + reasonText(errorCode);
}

}  // namespace

InOutError::InOutError(std::string fileName, FileOperation operation, int errorCode)
    : Error(composeMessage(fileName, operation, errorCode)),
      fileName_(std::move(fileName)),
      operation_(operation),
      errorCode_(errorCode) {}

InOutError::InOutError(const InOutError& error, const std::string& advice)
    : Error(std::string(error.what()) + ". " + advice),
      fileName_(error.fileName_),
      operation_(error.operation_),
      errorCode_(error.errorCode_) {}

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
  return "обработать";
}

namespace {

// The reasons a player can meet saving or reading the program's files, in the program's
// own wording: the C library's would come in the process's message language, which on
// many machines is English.
const char* russianReason(int errorCode) {
  switch (errorCode) {
    case ENOENT:
      return "нет такого файла или каталога";
    case EACCES:
      return "доступ запрещён";
    case EPERM:
      return "операция не разрешена";
    case EISDIR:
      return "это каталог";
    case ENOTDIR:
      return "это не каталог";
    case ENOSPC:
      return "на устройстве не осталось места";
#ifdef EDQUOT  // Windows has no disk quota errno
    case EDQUOT:
      return "превышена дисковая квота";
#endif
    case EROFS:
      return "файловая система только для чтения";
    case EIO:
      return "ошибка ввода-вывода";
    case EMFILE:
      return "слишком много открытых файлов";
    case ENFILE:
      return "слишком много открытых файлов в системе";
    case ENAMETOOLONG:
      return "слишком длинное имя файла";
    case ELOOP:
      return "слишком много уровней символьных ссылок";
    case EFBIG:
      return "файл слишком велик";
    case EBUSY:
      return "устройство или ресурс занято";
    case ETXTBSY:
      return "текстовый файл занят";
    case EEXIST:
      return "файл существует";
    case EBADF:
      return "файл не открыт";
    case InOutError::NotRegularFile:
      return "это не обычный файл";
    case InOutError::LockedElsewhere:
      return "его занимает другое окно игры";
    case InOutError::ChangedSinceWritten:
      return "файл изменён после игры в этом окне";
    default:
      return nullptr;
  }
}

}  // namespace

std::string reasonText(int errorCode) {
  if (errorCode == InOutError::EndOfFile) return "достигнут конец файла";
  if (const char* reason = russianReason(errorCode)) return reason;
  // The C library's text would come in the process's message language; the number at least
  // names the reason exactly.
  return "системная ошибка " + std::to_string(errorCode);
}

}  // namespace platform
