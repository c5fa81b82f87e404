// For tests: a step that must fail with the file layer's error, naming the file, the
// operation and the reason.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace platform {

// For GoogleTest's messages: a reason by its Russian text.
inline void PrintTo(FileError reason, std::ostream* out) {
  *out << static_cast<int>(reason) << " (" << reasonText(reason) << ")";
}

// Runs step and expects InOutError naming file, operation and reason.
template <class Step>
void expectInOutError(Step step, const std::string& file, FileOperation operation,
                      FileError reason) {
  try {
    step();
    ADD_FAILURE() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), file);
    EXPECT_EQ(error.operation(), operation);
    EXPECT_EQ(error.reason(), reason) << error.what();
  }
}

}  // namespace platform
