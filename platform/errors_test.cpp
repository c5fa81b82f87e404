#include "platform/errors.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace {

using platform::FileOperation;
using platform::InOutError;

TEST(InOutError, MessageNamesFileOperationAndReason) {
  InOutError error("AllSuccess", FileOperation::Create, ENOSPC);
  std::string message = error.what();
  EXPECT_NE(message.find("«AllSuccess»"), std::string::npos) << message;
  EXPECT_NE(message.find("создать"), std::string::npos) << message;
  EXPECT_NE(message.find(": на устройстве не осталось места"), std::string::npos) << message;
  EXPECT_EQ(error.fileName(), "AllSuccess");
  EXPECT_EQ(error.operation(), FileOperation::Create);
  EXPECT_FALSE(error.isEndOfFile());
}

TEST(InOutError, EndOfFileHasItsOwnReason) {
  InOutError error("Success", FileOperation::Read, InOutError::EndOfFile);
  EXPECT_TRUE(error.isEndOfFile());
  EXPECT_NE(std::string(error.what()).find("конец файла"), std::string::npos);
}

struct ReasonCase {
  int errorCode;
  std::string reason;
};

// Whatever language the process's messages are in.
TEST(ReasonText, IsRussianForEveryReasonAPlayerCanMeet) {
  const ReasonCase cases[] = {
      {ENOENT, "нет такого файла или каталога"},
      {EACCES, "доступ запрещён"},
      {EPERM, "операция не разрешена"},
      {EISDIR, "это каталог"},
      {ENOTDIR, "это не каталог"},
      {ENOSPC, "на устройстве не осталось места"},
#ifdef EDQUOT
      {EDQUOT, "превышена дисковая квота"},
#endif
      {EROFS, "файловая система только для чтения"},
      {EIO, "ошибка ввода-вывода"},
      {EMFILE, "слишком много открытых файлов"},
      {ENFILE, "слишком много открытых файлов в системе"},
      {ENAMETOOLONG, "слишком длинное имя файла"},
      {ELOOP, "слишком много уровней символьных ссылок"},
      {EFBIG, "файл слишком велик"},
      {EBUSY, "устройство или ресурс занято"},
      {ETXTBSY, "текстовый файл занят"},
      {EEXIST, "файл существует"},
      {EBADF, "файл не открыт"},
      {InOutError::EndOfFile, "достигнут конец файла"},
      // No wording of ours: the number, never the C library's text. The numbers are the C
      // library's own, which differ between systems.
      {ENOSYS, "системная ошибка " + std::to_string(ENOSYS)},
      {EPROTO, "системная ошибка " + std::to_string(EPROTO)},
      {0, "системная ошибка 0"},
      {12345, "системная ошибка 12345"},
      {-7, "системная ошибка -7"},
  };
  for (const ReasonCase& c : cases)
    EXPECT_EQ(platform::reasonText(c.errorCode), c.reason) << "errno " << c.errorCode;
}

}  // namespace
