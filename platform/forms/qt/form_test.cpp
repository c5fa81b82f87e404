/*
 * Tests for TForm, run against live toolkit windows. They check that onActivate runs once on the
 * first show, runs before any input handler, and runs again after another window took the
 * activation. They check the error report that dispatch shows: its text, font, title and size,
 * errors of any type, and the window's state afterwards. They also check the colours that the form
 * and its controls paint. Each test gets a fresh 300x200 form with a 19-pixel font, one edit
 * field, and an onActivate that counts its runs and can be made to throw.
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

#include <QLabel>
#include <QPushButton>

#include "platform/errors.h"
#include "platform/forms/application.h"
#include "platform/forms/button.h"
#include "platform/forms/edit.h"
#include "platform/forms/label.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/testing/qt_test_application.h"
#include "platform/forms/testing/error_report_closer.h"
#include "platform/forms/testing/form_driver.h"

namespace {

using platform::forms::Rect;
using platform::forms::TForm;
using platform::forms::qt::widgetOf;
using platform::forms::testing::ErrorReportCloser;
using platform::forms::testing::processEventsFor;

// Formats a rectangle for failure messages: Rect{0, 40, 100, 30} gives "100x30 at 0,40".
std::string describe(const Rect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " +
         std::to_string(r.left) + "," + std::to_string(r.top);
}

class FormTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.setClientSize({300, 200});
    form_.setFont({.family = "Times New Roman", .pixelHeight = 19});
    field_ = form_.make<platform::forms::TEdit>(Rect{0, 0, 100, 30});
    // The count goes up before the throw, so a failing activation still counts as one run.
    form_.onActivate = [this] {
      ++activations_;
      if (failActivation_) throw std::runtime_error("активация не удалась");
    };
  }

  // Waits until the window is exposed, then keeps processing events, so the first activation and
  // any report it raises have happened before a test checks them.
  void showAndSettle() {
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widgetOf(form_)));
    processEventsFor(200);
  }

  // This member is declared before form_ and so is initialized first: the application object must
  // exist before any widget is made.
  QApplication& application_ = platform::forms::testing::testApplication();
  TForm form_;
  platform::forms::TEdit* field_ = nullptr;
  int activations_ = 0;
  bool failActivation_ = false;
};

TEST_F(FormTest, ActivatesOnceWhenFirstShown) {
  showAndSettle();
  EXPECT_EQ(activations_, 1);
}

// The handler runs straight after show, before any event is processed. It sees one activation, so
// the first activation was run ahead of it. Letting the events through afterwards must not add a
// second one.
TEST_F(FormTest, AnInputHandlerNeverRunsBeforeTheFirstActivation) {
  form_.show();
  int activationsSeenByHandler = -1;
  form_.runHandler([&] { activationsSeenByHandler = activations_; });
  EXPECT_EQ(activationsSeenByHandler, 1);
  processEventsFor(100);
  EXPECT_EQ(activations_, 1);
}

// Another window takes the activation, then the form takes it back, which makes the count 2.
TEST_F(FormTest, ActivatesAgainAfterLosingTheActivationToAnotherWindow) {
  showAndSettle();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  widgetOf(form_).activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widgetOf(form_)));
  processEventsFor(50);
  EXPECT_EQ(activations_, 2);
}

// A throwing handler makes dispatch return false. The box shows the message alone, with only an OK
// button, in the form's 19-pixel font. The final dispatch shows that the form keeps handling after
// a report.
TEST_F(FormTest, DispatchReportsTheErrorInAnOkBoxInTheWindowFont) {
  showAndSettle();
  ErrorReportCloser closer;
  const bool completed = form_.dispatch([] { throw std::runtime_error("файл не найден"); });
  EXPECT_FALSE(completed);
  EXPECT_EQ(closer.texts(), std::vector<std::string>{"файл не найден"});
  EXPECT_EQ(closer.boxesNotOkOnly(), 0);
  EXPECT_EQ(closer.last().font.pixelHeight, 19);
  EXPECT_TRUE(form_.dispatch([] {}));
}

// The focus is put on the field before the error, so the test can check that it comes back there.
TEST_F(FormTest, AfterTheReportTheWindowIsActiveWithItsFocusBack) {
  showAndSettle();
  field_->setFocus();
  ErrorReportCloser closer;
  form_.dispatch([] { throw std::runtime_error("ошибка"); });
  processEventsFor(100);
  EXPECT_TRUE(form_.active());
  EXPECT_EQ(form_.activeControl(), field_);
  EXPECT_EQ(activations_, 1) << "returning from the report is no new activation";
}

// The closer is made before the window is shown, because the report comes from the first
// activation itself. The extra event time gives a repeated report the chance to appear; a count of
// 1 shows there is none.
TEST_F(FormTest, AFailingActivationShowsOneReportAndTheWindowCarriesOn) {
  failActivation_ = true;
  ErrorReportCloser closer;
  showAndSettle();
  processEventsFor(300);
  EXPECT_EQ(closer.count(), 1);
  EXPECT_EQ(activations_, 1);
  bool ran = false;
  EXPECT_TRUE(form_.dispatch([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

// Three shapes of long message: a 100,000-character word with no break, 9,000 words of 11 UTF-8
// bytes each, and 3,000 short lines. Each must leave the box and its OK button inside the work
// area.
TEST_F(FormTest, AReportOfAnyLengthFitsTheScreenWithItsOkButton) {
  showAndSettle();
  const std::string oneWord(100'000, 'x');
  std::string words;
  std::string lines;
  for (int i = 0; i < 9'000; ++i) words += "слово ";
  for (int i = 0; i < 3'000; ++i) lines += "строка\n";
  // A new closer for each message, so that count() and texts()[0] refer to this message only.
  for (const std::string& message : {oneWord, words, lines}) {
    ErrorReportCloser closer;
    form_.dispatch([&] { throw std::runtime_error(message); });
    ASSERT_EQ(closer.count(), 1);
    const Rect screen = closer.last().workArea;
    EXPECT_TRUE(screen.contains(closer.last().box))
        << describe(closer.last().box) << " on " << describe(screen);
    EXPECT_TRUE(screen.contains(closer.last().okButton));
    const std::string& shown = closer.texts()[0];
    // The 12-byte prefix is 12 x's, "слово" plus one byte of the next word, or exactly "строка".
    // The shown text must end in the 3-byte UTF-8 ellipsis.
    EXPECT_EQ(shown.substr(0, 12), message.substr(0, 12)) << "the message shown from its start";
    EXPECT_EQ(shown.substr(shown.size() - 3), "…") << "and cut";
  }
}

// An AutoSize label on the form must fill its own background, and the form's window colour must
// equal the button colour.
TEST_F(FormTest, ItsFaceIsTheButtonFaceColourWhichItsLabelsPaintToo) {
  auto* label = form_.make<platform::forms::TLabel>(Rect{0, 40, 5, 21},
                                                    platform::forms::TLabel::Sizing::AutoSize);
  const QPalette palette = widgetOf(form_).palette();
  EXPECT_EQ(palette.color(QPalette::Window), palette.color(QPalette::Button));
  EXPECT_TRUE(platform::forms::qt::widgetAs<QLabel>(*label).autoFillBackground());
}

// The form's button is compared with a plain QPushButton. setTextColor leaves the disabled group
// alone, so both must grey their text alike.
TEST_F(FormTest, ItsTextColourLeavesTheGreyOfADisabledControlToTheStyle) {
  auto* button = form_.make<platform::forms::TButton>(Rect{0, 40, 100, 30}, "OK");
  EXPECT_EQ(widgetOf(*button).palette().color(QPalette::Disabled, QPalette::ButtonText).name(),
            QPushButton().palette().color(QPalette::Disabled, QPalette::ButtonText).name())
      << "greyed as the style greys a button";
}

// A thrown int, not an exception class, still produces exactly one report.
TEST_F(FormTest, ErrorsOfAnyTypeAreReported) {
  showAndSettle();
  ErrorReportCloser closer;
  form_.dispatch([] { throw 42; });
  EXPECT_EQ(closer.count(), 1);
}

// Not the C++ type's English name.
TEST_F(FormTest, RunningOutOfMemoryIsReportedInRussian) {
  showAndSettle();
  ErrorReportCloser closer;
  // A std::bad_alloc must give the fixed Russian message rather than the exception's own text.
  form_.dispatch([] { throw std::bad_alloc(); });
  ASSERT_EQ(closer.count(), 1);
  EXPECT_EQ(closer.texts()[0], "Ошибка: недостаточно памяти");
}

// The box bears the application's title; an error about a file names, on lines of their
// own, the folder that the file's name counts from; any other error is shown as it is.
TEST_F(FormTest, TheReportBearsTheTitleAndAFileErrorItsFolder) {
  // The title is set only around the two dispatches and cleared afterwards. The file error's
  // expected text is what() followed by a heading line and the current path on the lines after it.
  // The conversion error's text must appear unchanged.
  showAndSettle();
  ErrorReportCloser closer;
  const std::string folder = std::filesystem::current_path().string();
  const platform::InOutError error("AllSuccess", platform::FileOperation::Open, EACCES);
  platform::forms::setApplicationTitle("Игра 1/10");
  form_.dispatch([&] { throw error; });
  form_.dispatch([] { throw platform::ConvertError("«x» не является целым числом"); });
  platform::forms::setApplicationTitle("");
  ASSERT_EQ(closer.count(), 2);
  EXPECT_EQ(closer.last().title, "Игра 1/10");
  EXPECT_EQ(closer.texts()[0], std::string(error.what()) + "\nПапка с файлами игры:\n" + folder);
  EXPECT_EQ(closer.texts()[1], "«x» не является целым числом");
}

}  // namespace
