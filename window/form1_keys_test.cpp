// The digit field's key filter: one digit into the empty field, Enter only after it.
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QtTest/QTest>

#include "game/play_game.h"
#include "game/texts.h"
#include "window/testing/form1_fixture.h"

namespace {

using window::testing::Form1Test;

// Each test starts with placeholder texts in Label2 and Label3, so it can tell whether the filter
// cleared them.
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
    // Empties the field again, so the next digit meets the empty-field branch of the filter.
    pressKey(Qt::Key_Backspace);
  }
}

TEST_F(KeyFilter, ASecondDigitIsDiscarded) {
  // Once the field holds a digit, any key but Backspace or Enter becomes NoKey, so the 8 is lost.
  type("78");
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, LettersAndOtherCharactersAreDiscardedAndClearNothing) {
  type("a -+./:");  // '/' and ':' stand next to the digits in the code table
  // A Cyrillic letter with its own key code. It is not in '0'..'9', so it is discarded.
  QTest::sendKeyEvent(QTest::Click, form().Edit1, Qt::Key(0x0416), QString::fromUtf8("Ж"),
                      Qt::NoModifier);
  EXPECT_EQ(fieldText(), "");
  EXPECT_FALSE(resultTextsCleared());
  // After a digit, a letter is discarded too.
  type("7x");
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, BackspaceOnTheEmptyFieldClearsTheResultTexts) {
  // In the empty field Backspace passes the filter and clears both texts, though there is nothing
  // to delete.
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
  // Neither Enter key is a digit or Backspace, so in the empty field it becomes NoKey. No game
  // draws, and the seed stays 0.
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
  // Ctrl+V is discarded whether the field is empty or holds a digit, so the clipboard's 5 never
  // goes in.
  pressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(fieldText(), "");
  type("7");
  pressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, ShiftInsertTypesNoCharacterSoItPastesUnfiltered) {
  QGuiApplication::clipboard()->setText("42");
  // No character reaches the filter, so two digits go in at once, which typing could not do.
  pressKey(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(fieldText(), "42");
}

TEST_F(KeyFilter, DeleteAndTheArrowKeysWorkAsUsual) {
  type("7");
  // These keys carry no character for the filter to discard. Left then Delete removes the 7, and
  // Home then End leaves the caret after the 4 for Backspace.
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
  // Also gives the test name its suffix, through the instantiation's name lambda and through
  // PrintTo.
  const char* name;
  // Typed first, so the key meets either an empty field or one holding a digit.
  const char* typedBefore;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;  // UTF-8
  const char* fieldAfter;
  bool gamePlayed;

  // Lets a failing case be printed by its name.
  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

class OneKey : public KeyFilter, public testing::WithParamInterface<KeyCase> {};

TEST_P(OneKey, FillsTheFieldAndPlaysOnlyAsTheFilterAllows) {
  const KeyCase& c = GetParam();
  type(c.typedBefore);
  QTest::sendKeyEvent(QTest::Click, form().Edit1, c.key, QString::fromUtf8(c.text), c.modifiers);
  EXPECT_EQ(fieldText(), c.fieldAfter);
  // A game draws digits, so a played game shows as digits_.seed moving off 0.
  EXPECT_EQ(digits_.seed != 0u, c.gamePlayed);
}

constexpr auto None = Qt::NoModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Keypad = Qt::KeypadModifier;

// With Alt or Ctrl alone, a digit or Enter does nothing, while AltGr or Ctrl+Alt with a digit
// types it. Ctrl+H after a digit deletes it as Backspace does, but Ctrl+Backspace leaves the
// digit. Only a plain Enter after a digit plays, and it empties the field.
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

// The field first gets an uncommitted composition, as after a dead key, and then the commit ends
// it.
class Committed : public KeyFilter, public testing::WithParamInterface<CommitCase> {};

TEST_P(Committed, CharactersGoThroughTheFilterOneByOne) {
  const CommitCase& c = GetParam();
  type(c.typedBefore);
  form().Label2->setCaption("outcome");
  form().Label3->setCaption("peak");
  // The pre-edit text of an acute dead key, not yet in the field.
  QInputMethodEvent composing(QString::fromUtf8("´"), {});
  QCoreApplication::sendEvent(form().Edit1, &composing);
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8(c.committed));
  QCoreApplication::sendEvent(form().Edit1, &commit);
  // The commit is filtered character by character, like typed keys. For "57" the 5 goes in and the
  // 7 meets a full field; for "a7" the a is discarded and the 7 goes into the empty field.
  EXPECT_EQ(fieldText(), c.fieldAfter);
  EXPECT_EQ(resultTextsCleared(), c.textsCleared);
  EXPECT_EQ(digits_.seed, 0u) << "no game was played";
}

// An accented letter, ½ and a fullwidth digit are not in '0'..'9', so nothing goes in and the
// texts stay. Only a digit that reaches the empty field clears them.
INSTANTIATE_TEST_SUITE_P(InputMethod, Committed,
                         testing::Values(CommitCase{"DeadAcuteThenE", "", "é", "", false},
                                         CommitCase{"ComposeOneTwo", "", "½", "", false},
                                         CommitCase{"FullwidthDigit", "", "７", "", false},
                                         CommitCase{"DigitIntoEmpty", "", "7", "7", true},
                                         CommitCase{"DigitAfterDigit", "5", "7", "5", false},
                                         CommitCase{"TwoDigitsAtOnce", "", "57", "5", true},
                                         CommitCase{"LetterThenDigit", "", "a7", "7", true}),
                         [](const auto& info) { return info.param.name; });

// Keys pressed wherever the focus is, as a player who uses only the keyboard presses them:
// an arrow in the stake choice selects a stake and hands the focus back to the digit field,
// and Enter presses the focused export button as Space does.
struct FocusKeysCase {
  const char* name;
  bool loggedGameFirst;  // a logged game of 10 coins leaves the export button enabled
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;  // a digit key types it
  int stakePlayed;  // the stake of the game the keys play, or 0 for none
  // Whether Zorbent.txt exists afterwards, that is, whether the keys pressed the export button.
  bool exported = false;

  friend void PrintTo(const FocusKeysCase& c, std::ostream* out) { *out << c.name; }
};

class FocusKeys : public Form1Test, public testing::WithParamInterface<FocusKeysCase> {
 protected:
  // Logging is off by default, so Button1 is disabled until a case's logged game.
  void SetUp() override { openWindow(); }
  // The outcome text of a game of stake and digit from the generator's state now.
  std::string outcomeText(int stake, char digit) const {
    // Plays on a copy, so digits_ keeps the state that the game the keys play starts from, and the
    // same state gives the same outcome.
    game::DigitSource copy = digits_;
    return game::composeOutcomeText(
        game::playGame(copy, stake, static_cast<std::uint8_t>(digit - '0'), false, nullptr));
  }
};

TEST_P(FocusKeys, ReachTheControlsAsOnTheDesignedPlatform) {
  const FocusKeysCase& c = GetParam();
  if (c.loggedGameFirst) {
    form().CheckBox1->setChecked(true);
    playGame('5');
    ASSERT_TRUE(form().Button1->isEnabled());
  }
  // Computed before any key is pressed, because the game played by the keys moves digits_ on. '4'
  // is the digit the Four key types.
  const std::string expectedOutcome = c.stakePlayed ? outcomeText(c.stakePlayed, '4') : "";
  const std::string outcomeBefore = form().Label2->caption();
  for (const auto& [key, modifiers] : c.keys) {
    // Each key goes to whatever has the focus now, as the keys before it may have moved the focus.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
      QTest::keyClicks(focus, QString(QChar(char16_t(u'0' + (key - Qt::Key_0)))));
    } else {
      QTest::keyClick(focus, key, modifiers);
    }
  }
  if (c.stakePlayed) {
    EXPECT_EQ(form().Label2->caption(), expectedOutcome) << "a game of " << c.stakePlayed;
    EXPECT_TRUE(fieldHasFocus());
  } else {
    // After a logged game Label2 already holds its outcome, and an export replaces it with the
    // done text, so only whether Label2 is empty is compared.
    EXPECT_EQ(form().Label2->caption().empty(), outcomeBefore.empty()) << "no game played";
  }
  EXPECT_EQ(std::filesystem::exists("Zorbent.txt"), c.exported);
  if (c.loggedGameFirst) {
    // inPlace disables Button1, so the button stays enabled exactly when nothing was exported.
    EXPECT_EQ(form().Button1->isEnabled(), !c.exported);
  }
}

constexpr auto Tab = std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::NoModifier)};
constexpr auto Four = std::pair{Qt::Key_4, Qt::KeyboardModifiers(Qt::NoModifier)};
constexpr auto Return = std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)};
// A key with the given modifiers, none by default.
std::pair<Qt::Key, Qt::KeyboardModifiers> key(Qt::Key k, Qt::KeyboardModifiers m = None) {
  return {k, m};
}

// Tab from the digit field reaches the stake choice, a second Tab the switch and a third the
// export button. From the first stake, Down or Right selects 20 and Up goes round to the last,
// 100. The focus then returns to the field, so Tab and Down done twice reaches 30. Enter, keypad
// Enter and Space press the button, Ctrl+Enter does not, and Enter on the switch exports nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusKeys,
    testing::Values(
        FocusKeysCase{"TabDownDigitEnter", false, {Tab, key(Qt::Key_Down), Four, Return}, 20},
        FocusKeysCase{"TabRightDigitEnter", false, {Tab, key(Qt::Key_Right), Four, Return}, 20},
        FocusKeysCase{
            "TabKeypadDownDigitEnter", false, {Tab, key(Qt::Key_Down, Keypad), Four, Return}, 20},
        FocusKeysCase{
            "TabUpFromTheFirstStakeDigitEnter", false, {Tab, key(Qt::Key_Up), Four, Return}, 100},
        FocusKeysCase{"TabDownTabDownDigitEnter",
                      false,
                      {Tab, key(Qt::Key_Down), Tab, key(Qt::Key_Down), Four, Return},
                      30},
        FocusKeysCase{
            "TabShiftDownDigitEnter", false, {Tab, key(Qt::Key_Down, Qt::ShiftModifier), Four}, 0},
        FocusKeysCase{"EnterOnTheExportButton", true, {Tab, Tab, Tab, Return}, 0, true},
        FocusKeysCase{"KeypadEnterOnTheExportButton",
                      true,
                      {Tab, Tab, Tab, key(Qt::Key_Enter, Keypad)},
                      0,
                      true},
        FocusKeysCase{"SpaceOnTheExportButton", true, {Tab, Tab, Tab, key(Qt::Key_Space)}, 0, true},
        FocusKeysCase{"CtrlEnterOnTheExportButton",
                      true,
                      {Tab, Tab, Tab, key(Qt::Key_Return, Ctrl)},
                      0,
                      false},
        FocusKeysCase{"EnterOnTheCheckBox", true, {Tab, Tab, Return}, 0, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
