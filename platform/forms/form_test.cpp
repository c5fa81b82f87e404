/*
 * Drives a real TForm with one line field through the test application's event loop to check its
 * activation and error-report rules. Each test shows the form and counts runs of onActivate. A
 * MessageBoxCloser closes every report and records its text, title, font and geometry, so dispatch
 * returns without anyone pressing OK.
 */
#include "platform/forms/form.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include "platform/errors.h"
#include "platform/forms/application.h"
#include "platform/forms/look.h"
#include "platform/forms/testing/message_box_closer.h"
#include "platform/forms/testing/qt_test_application.h"

namespace {

using platform::forms::TForm;
using platform::forms::testing::MessageBoxCloser;
using platform::forms::testing::processEventsFor;

// Formats a rectangle as "WxH at X,Y" for the failure message of a containment check.
std::string describe(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
         std::to_string(r.x()) + "," + std::to_string(r.y());
}

class FormTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.resize(300, 200);
    form_.setFont(platform::forms::makeFont("Times New Roman", 19));
    field_ = new QLineEdit(&form_);
    // Counts before it may throw, so a failing activation is still counted.
    form_.onActivate = [this] {
      ++activations_;
      if (failActivation_) throw std::runtime_error("активация не удалась");
    };
  }

  void showAndSettle() {
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    processEventsFor(200);
  }

  // Declared before form_ so the application exists before the form is built.
  QApplication& application_ = platform::forms::testing::testApplication();
  TForm form_;
  QLineEdit* field_ = nullptr;
  int activations_ = 0;
  bool failActivation_ = false;
};

TEST_F(FormTest, ActivatesOnceWhenFirstShown) {
  showAndSettle();
  EXPECT_EQ(activations_, 1);
}

// The form is shown but no events are processed, so the first activation is still due when the
// handler runs. runControlHandler must run it first, and later events must not run it again.
TEST_F(FormTest, AnInputHandlerNeverRunsBeforeTheFirstActivation) {
  form_.show();
  int activationsSeenByHandler = -1;
  platform::forms::runControlHandler(field_, [&] { activationsSeenByHandler = activations_; });
  EXPECT_EQ(activationsSeenByHandler, 1);
  processEventsFor(100);
  EXPECT_EQ(activations_, 1);
}

TEST_F(FormTest, ActivatesAgainAfterLosingTheActivationToAnotherWindow) {
  showAndSettle();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  // One activation for the first show plus one for coming back from other gives 2.
  processEventsFor(50);
  EXPECT_EQ(activations_, 2);
}

TEST_F(FormTest, DispatchReportsTheErrorInAnOkBoxInTheWindowFont) {
  showAndSettle();
  MessageBoxCloser closer;
  const bool completed = form_.dispatch([] { throw std::runtime_error("файл не найден"); });
  EXPECT_FALSE(completed);
  EXPECT_EQ(closer.texts(), std::vector<std::string>{"файл не найден"});
  EXPECT_EQ(closer.boxesNotOkOnly(), 0);
  EXPECT_EQ(closer.lastFontPixelSize(), 19);
  EXPECT_TRUE(form_.dispatch([] {}));
}

TEST_F(FormTest, AfterTheReportTheWindowIsActiveWithItsFocusBack) {
  showAndSettle();
  field_->setFocus();
  MessageBoxCloser closer;
  form_.dispatch([] { throw std::runtime_error("ошибка"); });
  processEventsFor(100);
  EXPECT_TRUE(form_.isActiveWindow());
  EXPECT_EQ(QApplication::focusWidget(), field_);
  EXPECT_EQ(activations_, 1) << "returning from the report is no new activation";
}

TEST_F(FormTest, AFailingActivationShowsOneReportAndTheWindowCarriesOn) {
  failActivation_ = true;
  // Made before the show, so it also closes a report raised by the first activation.
  MessageBoxCloser closer;
  showAndSettle();
  // Leaves time for a second report to appear if returning from the first counted as an
  // activation.
  processEventsFor(300);
  EXPECT_EQ(closer.count(), 1);
  EXPECT_EQ(activations_, 1);
  bool ran = false;
  EXPECT_TRUE(form_.dispatch([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST_F(FormTest, AReportOfAnyLengthFitsTheScreenWithItsOkButton) {
  showAndSettle();
  // Three messages too long for any screen: 100000 characters with no space, 9000 words on one
  // line, and 3000 short lines.
  const std::string oneWord(100'000, 'x');
  std::string words;
  std::string lines;
  for (int i = 0; i < 9'000; ++i) words += "слово ";
  for (int i = 0; i < 3'000; ++i) lines += "строка\n";
  for (const std::string& message : {oneWord, words, lines}) {
    MessageBoxCloser closer;
    form_.dispatch([&] { throw std::runtime_error(message); });
    ASSERT_EQ(closer.count(), 1);
    const QRect screen = closer.lastScreenGeometry();
    EXPECT_TRUE(screen.contains(closer.lastBoxGeometry()))
        << describe(closer.lastBoxGeometry()) << " on " << describe(screen);
    EXPECT_TRUE(screen.contains(closer.lastOkButtonGeometry()));
    const std::string& shown = closer.texts()[0];
    // A byte prefix: 12 bytes of UTF-8 is the six Cyrillic letters of "строка", or "слово " and
    // the first byte of the next word.
    EXPECT_EQ(shown.substr(0, 12), message.substr(0, 12)) << "the message shown from its start";
    // The ellipsis takes three bytes in UTF-8.
    EXPECT_EQ(shown.substr(shown.size() - 3), "…") << "and cut";
  }
}

TEST_F(FormTest, ErrorsOfAnyTypeAreReported) {
  showAndSettle();
  MessageBoxCloser closer;
  // An int is no std::exception, yet it is reported too.
  form_.dispatch([] { throw 42; });
  EXPECT_EQ(closer.count(), 1);
}

// Not the C++ type's English name.
TEST_F(FormTest, RunningOutOfMemoryIsReportedInRussian) {
  showAndSettle();
  MessageBoxCloser closer;
  // The report must show a fixed Russian message, not what() of std::bad_alloc, whose text the
  // library chooses.
  form_.dispatch([] { throw std::bad_alloc(); });
  ASSERT_EQ(closer.count(), 1);
  EXPECT_EQ(closer.texts()[0], "Ошибка: недостаточно памяти");
}

// The box bears the application's title; an error about a file names, on lines of their
// own, the folder that the file's name counts from; any other error is shown as it is.
TEST_F(FormTest, TheReportBearsTheTitleAndAFileErrorItsFolder) {
  showAndSettle();
  MessageBoxCloser closer;
  const std::string folder = std::filesystem::current_path().string();
  const platform::InOutError error("AllSuccess", platform::FileOperation::Open,
                                   platform::FileError::AccessDenied);
  // Cleared after the dispatches so no later test sees this title.
  platform::forms::setApplicationTitle("Игра 1/10");
  form_.dispatch([&] { throw error; });
  form_.dispatch([] { throw platform::ConvertError("«x» не является целым числом"); });
  platform::forms::setApplicationTitle("");
  ASSERT_EQ(closer.count(), 2);
  EXPECT_EQ(closer.lastTitle(), "Игра 1/10");
  EXPECT_EQ(closer.texts()[0], std::string(error.what()) + "\nПапка с файлами игры:\n" + folder);
  EXPECT_EQ(closer.texts()[1], "«x» не является целым числом");
}

}  // namespace
