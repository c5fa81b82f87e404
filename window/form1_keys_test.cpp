// The digit field's key filter: one digit into the empty field, Enter only after it.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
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
  for (const char* digit : {"0", "7", "9"}) {  // both ends of the digits and one between
    form().Label2->setCaption("outcome");
    form().Label3->setCaption("peak");
    type(digit);
    EXPECT_EQ(fieldText(), digit);
    EXPECT_TRUE(resultTextsCleared()) << digit;
    pressKey(Qt::Key_Backspace);
  }
}

TEST_F(KeyFilter, ASecondDigitIsDiscarded) {
  type("78");
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, LettersAndOtherCharactersAreDiscardedAndClearNothing) {
  type("a -+./:");  // '/' and ':' stand next to the digits in the code table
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

// One key, sent with the text a window system gives it, after the field was typed into.
struct KeyCase {
  const char* name;
  const char* typedBefore;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;  // UTF-8
  const char* fieldAfter;
  bool gamePlayed;

  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

class OneKey : public KeyFilter, public testing::WithParamInterface<KeyCase> {};

TEST_P(OneKey, FillsTheFieldAndPlaysOnlyAsTheFilterAllows) {
  const KeyCase& c = GetParam();
  type(c.typedBefore);
  QTest::sendKeyEvent(QTest::Click, form().Edit1, c.key, QString::fromUtf8(c.text), c.modifiers);
  EXPECT_EQ(fieldText(), c.fieldAfter);
  EXPECT_EQ(digits_.seed != 0u, c.gamePlayed);
}

constexpr auto None = Qt::NoModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Keypad = Qt::KeypadModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, OneKey,
    testing::Values(
        KeyCase{"DigitIntoEmpty", "", Qt::Key_5, None, "5", "5", false},
        KeyCase{"KeypadDigitIntoEmpty", "", Qt::Key_5, Keypad, "5", "5", false},
        KeyCase{"EnterAfterDigit", "5", Qt::Key_Return, None, "\r", "", true},
        KeyCase{"AltDigitIntoEmpty", "", Qt::Key_5, Alt, "5", "", false},
        KeyCase{"AltDigitAfterDigit", "5", Qt::Key_8, Alt, "8", "5", false},
        KeyCase{"AltLetter", "", Qt::Key_A, Alt, "a", "", false},
        KeyCase{"AltShiftLetter", "", Qt::Key_B, Alt | Qt::ShiftModifier, "B", "", false},
        KeyCase{"AltEnterAfterDigit", "5", Qt::Key_Return, Alt, "\r", "5", false},
        KeyCase{"CtrlDigitIntoEmpty", "", Qt::Key_1, Ctrl, "1", "", false},
        KeyCase{"CtrlHAfterDigit", "5", Qt::Key_H, Ctrl, "\b", "", false},
        KeyCase{"CtrlHIntoEmpty", "", Qt::Key_H, Ctrl, "\b", "", false},
        KeyCase{"CtrlBackspaceAfterDigit", "5", Qt::Key_Backspace, Ctrl, "\b", "5", false},
        KeyCase{"CtrlEnterAfterDigit", "5", Qt::Key_Return, Ctrl, "\r", "5", false},
        KeyCase{"CtrlKeypadEnterAfterDigit", "5", Qt::Key_Enter, Ctrl | Keypad, "\r", "5", false},
        KeyCase{"AltGrDigitIntoEmpty", "", Qt::Key_2, Qt::GroupSwitchModifier, "2", "2", false},
        KeyCase{"AltGrSignIntoEmpty", "", Qt::Key_E, Qt::GroupSwitchModifier, "€", "", false},
        KeyCase{"CtrlAltDigitIntoEmpty", "", Qt::Key_2, Ctrl | Alt, "2", "2", false}),
    [](const auto& info) { return info.param.name; });

// Characters that an input method commits (a dead key then a letter, a Compose sequence, a
// whole word), each one put to the filter as if typed.
struct CommitCase {
  const char* name;
  const char* typedBefore;
  const char* committed;  // UTF-8
  const char* fieldAfter;
  bool textsCleared;

  friend void PrintTo(const CommitCase& c, std::ostream* out) { *out << c.name; }
};

class Committed : public KeyFilter, public testing::WithParamInterface<CommitCase> {};

TEST_P(Committed, CharactersGoThroughTheFilterOneByOne) {
  const CommitCase& c = GetParam();
  type(c.typedBefore);
  form().Label2->setCaption("outcome");
  form().Label3->setCaption("peak");
  QInputMethodEvent composing(QString::fromUtf8("´"), {});
  QCoreApplication::sendEvent(form().Edit1, &composing);
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8(c.committed));
  QCoreApplication::sendEvent(form().Edit1, &commit);
  EXPECT_EQ(fieldText(), c.fieldAfter);
  EXPECT_EQ(resultTextsCleared(), c.textsCleared);
  EXPECT_EQ(digits_.seed, 0u) << "no game was played";
}

INSTANTIATE_TEST_SUITE_P(InputMethod, Committed,
                         testing::Values(CommitCase{"DeadAcuteThenE", "", "é", "", false},
                                         CommitCase{"ComposeOneTwo", "", "½", "", false},
                                         CommitCase{"FullwidthDigit", "", "７", "", false},
                                         CommitCase{"DigitIntoEmpty", "", "7", "7", true},
                                         CommitCase{"DigitAfterDigit", "5", "7", "5", false},
                                         CommitCase{"TwoDigitsAtOnce", "", "57", "5", true},
                                         CommitCase{"LetterThenDigit", "", "a7", "7", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
