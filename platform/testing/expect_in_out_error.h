// For tests: a step that must fail with the file layer's error, naming the file, the
// operation and the system's reason.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace platform {

// Runs step and expects InOutError naming file, operation and errorCode.
template <class Step>
void expectInOutError(Step step, const std::string& file, FileOperation operation, int errorCode) {
  try {
    step();
    ADD_FAILURE() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), file);
    EXPECT_EQ(error.operation(), operation);
    EXPECT_EQ(error.errorCode(), errorCode) << error.what();
  }
}

}  // namespace platform
