#include "platform/forms/form.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include "platform/forms/look.h"
#include "platform/forms/testing/message_box_closer.h"
#include "platform/forms/testing/qt_test_application.h"

namespace {

using platform::forms::TForm;
using platform::forms::testing::MessageBoxCloser;
using platform::forms::testing::processEventsFor;

class FormTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.resize(300, 200);
    form_.setFont(platform::forms::makeFont("Times New Roman", 19));
    field_ = new QLineEdit(&form_);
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
  MessageBoxCloser closer;
  showAndSettle();
  processEventsFor(300);
  EXPECT_EQ(closer.count(), 1);
  EXPECT_EQ(activations_, 1);
  bool ran = false;
  EXPECT_TRUE(form_.dispatch([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST_F(FormTest, ErrorsOfAnyTypeAreReported) {
  showAndSettle();
  MessageBoxCloser closer;
  form_.dispatch([] { throw 42; });
  EXPECT_EQ(closer.count(), 1);
}

}  // namespace
