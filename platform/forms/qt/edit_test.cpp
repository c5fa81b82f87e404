/*
 * Tests TEdit's key filter on a shown form with the field focused: the fixture's handler records
 * every character it sees and discards all but digits. The tests cover typed characters, keys that
 * type none (Home, Delete, Shift+Insert) reaching the field unfiltered, Ctrl with a letter
 * arriving as a control character, and a handler that throws.
 */
#include "platform/forms/edit.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest/QTest>

#include "platform/forms/form.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/testing/qt_test_application.h"
#include "platform/forms/testing/error_report_closer.h"

namespace {

using platform::forms::qt::widgetOf;

using platform::forms::KeyChar;
using platform::forms::NoKey;
using platform::forms::TEdit;
using platform::forms::TForm;

// A field that lets digits through and discards every other character.
class EditTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.setClientSize({200, 100});
    edit_ = form_.make<TEdit>(platform::forms::Rect{10, 10, 100, 30});
    edit_->onKeyPress = [this](KeyChar& key) {
      seen_.push_back(key);
      // Setting NoKey is the only change the handler makes; any character outside 0 to 9 is
      // dropped.
      if (key < U'0' || key > U'9') key = NoKey;
    };
    field_ = &widgetOf(*edit_);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widgetOf(form_)));
    edit_->setFocus();
  }

  QApplication& application_ = platform::forms::testing::testApplication();
  TForm form_;
  TEdit* edit_ = nullptr;
  QWidget* field_ = nullptr;
  std::vector<KeyChar> seen_;
};

TEST_F(EditTest, TheHandlerSeesEachCharacterAndMayDiscardIt) {
  // The handler sees x as well, but the field keeps only the digits.
  QTest::keyClicks(field_, "4x2");
  EXPECT_EQ(edit_->text(), "42");
  EXPECT_EQ(seen_, (std::vector<KeyChar>{U'4', U'x', U'2'}));
}

TEST_F(EditTest, KeysThatTypeNoCharacterAreNotFiltered) {
  QTest::keyClicks(field_, "12");
  QTest::keyClick(field_, Qt::Key_Home);
  // After Home the cursor stands before 1, so Delete removes it and leaves 2, with the handler not
  // called.
  QTest::keyClick(field_, Qt::Key_Delete);
  EXPECT_EQ(edit_->text(), "2");
  QGuiApplication::clipboard()->setText("99");
  QTest::keyClick(field_, Qt::Key_Insert, Qt::ShiftModifier);
  // The paste goes in at the cursor, still at the start, and passes no character to the handler.
  EXPECT_EQ(edit_->text(), "992");
  EXPECT_EQ(seen_, (std::vector<KeyChar>{U'1', U'2'}));
}

TEST_F(EditTest, CtrlWithALetterArrivesAsItsControlCharacter) {
  QGuiApplication::clipboard()->setText("99");
  QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->text(), "");
  // Ctrl+V types character 22, which the handler discards; the discarded key never reaches the
  // field, so nothing is pasted.
  EXPECT_EQ(seen_, (std::vector<KeyChar>{22}));
}

TEST_F(EditTest, AHandlerThatRaisesDiscardsTheCharacterAndIsReported) {
  edit_->onKeyPress = [](KeyChar&) { throw std::runtime_error("сломано"); };
  platform::forms::testing::ErrorReportCloser closer;
  QTest::keyClick(field_, Qt::Key_5);
  // A handler that throws discards the digit, and the error report carries the thrown text.
  EXPECT_EQ(edit_->text(), "");
  EXPECT_EQ(closer.texts(), std::vector<std::string>{"сломано"});
}

}  // namespace
