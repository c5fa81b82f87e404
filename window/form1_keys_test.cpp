// The digit field's key filter: one digit into the empty field, Enter only after it.
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest/QTest>

#include "window/testing/form1_fixture.h"

namespace {

using window::testing::Form1Test;

class KeyFilter : public Form1Test {
 protected:
  void SetUp() override {
    openWindow();
    form().Label2->setCaption("outcome");
    form().Label3->setCaption("peak");
  }
  bool resultTextsCleared() const {
    return form().Label2->caption().empty() && form().Label3->caption().empty();
  }
};

TEST_F(KeyFilter, ADigitIntoTheEmptyFieldGoesInAndClearsTheResultTexts) {
  type("7");
  EXPECT_EQ(fieldText(), "7");
  EXPECT_TRUE(resultTextsCleared());
}

TEST_F(KeyFilter, ASecondDigitIsDiscarded) {
  type("78");
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, LettersAndOtherCharactersAreDiscardedAndClearNothing) {
  type("a -+.");
  QTest::sendKeyEvent(QTest::Click, form().Edit1, Qt::Key(0x0416), QString::fromUtf8("Ж"),
                      Qt::NoModifier);
  EXPECT_EQ(fieldText(), "");
  EXPECT_FALSE(resultTextsCleared());
  type("7x");
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, BackspaceOnTheEmptyFieldClearsTheResultTexts) {
  pressKey(Qt::Key_Backspace);
  EXPECT_TRUE(resultTextsCleared());
  EXPECT_EQ(fieldText(), "");
}

TEST_F(KeyFilter, BackspaceAfterADigitDeletesIt) {
  type("7");
  pressKey(Qt::Key_Backspace);
  EXPECT_EQ(fieldText(), "");
  type("3");
  EXPECT_EQ(fieldText(), "3");
}

TEST_F(KeyFilter, EnterOnTheEmptyFieldDoesNothing) {
  pressKey(Qt::Key_Return);
  pressKey(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(form().Label2->caption(), "outcome");
  EXPECT_EQ(digits_.seed, 0u) << "no game was played";
}

TEST_F(KeyFilter, KeypadEnterAfterADigitPlaysAGame) {
  type("5");
  pressKey(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(form().Label2->caption().rfind("Вы проиграли все свои 10 монет", 0), 0u);
  EXPECT_EQ(fieldText(), "");
}

TEST_F(KeyFilter, CtrlVIsACharacterAndIsDiscarded) {
  QGuiApplication::clipboard()->setText("5");
  pressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(fieldText(), "");
  type("7");
  pressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, ShiftInsertTypesNoCharacterSoItPastesUnfiltered) {
  QGuiApplication::clipboard()->setText("42");
  pressKey(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(fieldText(), "42");
}

TEST_F(KeyFilter, DeleteAndTheArrowKeysWorkAsUsual) {
  type("7");
  pressKey(Qt::Key_Left);
  pressKey(Qt::Key_Delete);
  EXPECT_EQ(fieldText(), "");
  type("4");
  pressKey(Qt::Key_Home);
  pressKey(Qt::Key_End);
  pressKey(Qt::Key_Backspace);
  EXPECT_EQ(fieldText(), "");
}

}  // namespace
