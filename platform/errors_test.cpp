/*
 * Tests InOutError and reasonText. It checks the message's pieces and the accessors, that a
 * caller's wording changes only the message, that advice is appended after ". ", that each named
 * reason has its Russian text, and that Other shows the system's number.
 */
#include "platform/errors.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using platform::FileError;
using platform::FileOperation;
using platform::InOutError;

TEST(InOutError, MessageNamesFileOperationAndReason) {
  // No systemCode is given, so it defaults to 0, and NoRoom has its own wording, so the number
  // never shows.
  InOutError error("AllSuccess", FileOperation::Create, FileError::NoRoom);
  std::string message = error.what();
  EXPECT_NE(message.find("«AllSuccess»"), std::string::npos) << message;
  EXPECT_NE(message.find("создать"), std::string::npos) << message;
  // The leading ": " checks that the reason follows the step as composeMessage joins them.
  EXPECT_NE(message.find(": на устройстве не осталось места"), std::string::npos) << message;
  EXPECT_EQ(error.fileName(), "AllSuccess");
  EXPECT_EQ(error.operation(), FileOperation::Create);
  EXPECT_EQ(error.reason(), FileError::NoRoom);
  EXPECT_FALSE(error.isEndOfFile());
}

TEST(InOutError, EndOfFileHasItsOwnReason) {
  InOutError error("Success", FileOperation::Read, FileError::EndOfFile);
  EXPECT_TRUE(error.isEndOfFile());
  EXPECT_NE(std::string(error.what()).find("конец файла"), std::string::npos);
}

// The caller's wording stands in the message; the reason stays for callers to test, and the
// advice keeps both.
TEST(InOutError, ACallersWordingReplacesTheReasonsInTheMessageOnly) {
  // The wording is a const std::string& parameter, so this string literal selects the second
  // constructor rather than the int one.
  const InOutError worded("AllSuccess", FileOperation::Lock, FileError::LockedElsewhere,
                          "его занимает кто-то");
  EXPECT_EQ(std::string(worded.what()),
            "Ошибка ввода-вывода: файл «AllSuccess»: не удалось заблокировать: его занимает "
            "кто-то");
  // The copy-with-advice constructor keeps the reason and repeats the whole earlier message before
  // ". Подождите.".
  const InOutError advised(worded, "Подождите.");
  EXPECT_EQ(advised.reason(), FileError::LockedElsewhere);
  EXPECT_EQ(std::string(advised.what()), std::string(worded.what()) + ". Подождите.");
}

struct ReasonCase {
  FileError reason;
  const char* text;
};

// Whatever language the system's messages are in.
TEST(ReasonText, IsRussianForEveryReasonAPlayerCanMeet) {
  // Lists every FileError but Other, which has no wording of its own and is tested below.
  const ReasonCase cases[] = {
      {FileError::NotFound, "нет такого файла или каталога"},
      {FileError::AccessDenied, "доступ запрещён"},
      {FileError::NotPermitted, "операция не разрешена"},
      {FileError::IsDirectory, "это каталог"},
      {FileError::NotDirectory, "это не каталог"},
      {FileError::NotRegularFile, "это не обычный файл"},
      {FileError::NoRoom, "на устройстве не осталось места"},
      {FileError::QuotaExceeded, "превышена дисковая квота"},
      {FileError::ReadOnlyFileSystem, "файловая система только для чтения"},
      {FileError::DeviceError, "ошибка ввода-вывода"},
      {FileError::TooManyOpenFiles, "слишком много открытых файлов"},
      {FileError::TooManyOpenFilesInSystem, "слишком много открытых файлов в системе"},
      {FileError::NameTooLong, "слишком длинное имя файла"},
      {FileError::LinkLoop, "слишком много уровней символьных ссылок"},
      {FileError::FileTooLarge, "файл слишком велик"},
      {FileError::Busy, "устройство или ресурс занято"},
      {FileError::TextFileBusy, "текстовый файл занят"},
      {FileError::InUse, "файл занят другой программой"},
      {FileError::Exists, "файл существует"},
      {FileError::NotOpen, "файл не открыт"},
      {FileError::OutOfMemory, "недостаточно памяти"},
      {FileError::EndOfFile, "достигнут конец файла"},
  };
  for (const ReasonCase& c : cases)
    EXPECT_EQ(platform::reasonText(c.reason), c.text) << static_cast<int>(c.reason);
}

// No wording of ours: the system's number, never the system's text.
TEST(ReasonText, AnyOtherReasonIsTheSystemsNumber) {
  EXPECT_EQ(platform::reasonText(FileError::Other, 38), "системная ошибка 38");
  EXPECT_EQ(platform::reasonText(FileError::Other, 1117), "системная ошибка 1117");
  // Without a system code, Other still gives a message, with 0 as its number.
  EXPECT_EQ(platform::reasonText(FileError::Other), "системная ошибка 0");
  // The code reaches the message through the first constructor, not only through reasonText.
  const InOutError error("Success", FileOperation::Write, FileError::Other, 12345);
  EXPECT_EQ(error.systemCode(), 12345);
  EXPECT_NE(std::string(error.what()).find(": системная ошибка 12345"), std::string::npos);
}

}  // namespace
