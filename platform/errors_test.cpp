#include "platform/errors.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace {

using platform::FileOperation;
using platform::InOutError;

TEST(InOutError, MessageNamesFileOperationAndReason) {
  InOutError error("AllSuccess", FileOperation::Create, ENOSPC);
  std::string message = error.what();
  EXPECT_NE(message.find("\"AllSuccess\""), std::string::npos) << message;
  EXPECT_NE(message.find("создать"), std::string::npos) << message;
  EXPECT_NE(message.find(std::generic_category().message(ENOSPC)), std::string::npos) << message;
  EXPECT_EQ(error.fileName(), "AllSuccess");
  EXPECT_EQ(error.operation(), FileOperation::Create);
  EXPECT_FALSE(error.isEndOfFile());
}

TEST(InOutError, EndOfFileHasItsOwnReason) {
  InOutError error("Success", FileOperation::Read, InOutError::EndOfFile);
  EXPECT_TRUE(error.isEndOfFile());
  EXPECT_NE(std::string(error.what()).find("конец файла"), std::string::npos);
}

}  // namespace
