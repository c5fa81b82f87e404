// The digit field's key filter: one digit into the empty field, Enter only after it.
#include <filesystem>
#include <vector>

#include "game/play_game.h"
#include "game/texts.h"
#include "window/testing/form1_fixture.h"

namespace {

using platform::forms::testing::Alt;
using platform::forms::testing::AltGr;
using platform::forms::testing::Control;
using platform::forms::testing::Key;
using platform::forms::testing::Keypad;
using platform::forms::testing::KeyStroke;
using platform::forms::testing::NoModifier;
using platform::forms::testing::setClipboardText;
using platform::forms::testing::Shift;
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
    pressKey(Key::Backspace);
  }
}

TEST_F(KeyFilter, ASecondDigitIsDiscarded) {
  type("78");
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, LettersAndOtherCharactersAreDiscardedAndClearNothing) {
  type("a -+./:Ж");  // '/' and ':' stand next to the digits in the code table
  EXPECT_EQ(fieldText(), "");
  EXPECT_FALSE(resultTextsCleared());
  type("7x");
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, BackspaceOnTheEmptyFieldClearsTheResultTexts) {
  pressKey(Key::Backspace);
  EXPECT_TRUE(resultTextsCleared());
  EXPECT_EQ(fieldText(), "");
}

TEST_F(KeyFilter, BackspaceAfterADigitDeletesIt) {
  type("7");
  pressKey(Key::Backspace);
  EXPECT_EQ(fieldText(), "");
  type("3");
  EXPECT_EQ(fieldText(), "3");
}

TEST_F(KeyFilter, EnterOnTheEmptyFieldDoesNothing) {
  pressKey(Key::Enter);
  pressKey(Key::Enter, Keypad);
  EXPECT_EQ(form().Label2->caption(), "outcome");
  EXPECT_EQ(digits_.seed, 0u) << "no game was played";
}

TEST_F(KeyFilter, KeypadEnterAfterADigitPlaysAGame) {
  type("5");
  pressKey(Key::Enter, Keypad);
  EXPECT_EQ(form().Label2->caption().rfind("Вы проиграли все свои 10 монет", 0), 0u);
  EXPECT_EQ(fieldText(), "");
}

TEST_F(KeyFilter, CtrlVIsACharacterAndIsDiscarded) {
  setClipboardText("5");
  pressKey({.character = U'v', .modifiers = Control});
  EXPECT_EQ(fieldText(), "");
  type("7");
  pressKey({.character = U'v', .modifiers = Control});
  EXPECT_EQ(fieldText(), "7");
}

TEST_F(KeyFilter, ShiftInsertTypesNoCharacterSoItPastesUnfiltered) {
  setClipboardText("42");
  pressKey(Key::Insert, Shift);
  EXPECT_EQ(fieldText(), "42");
}

TEST_F(KeyFilter, DeleteAndTheArrowKeysWorkAsUsual) {
  type("7");
  pressKey(Key::Left);
  pressKey(Key::Delete);
  EXPECT_EQ(fieldText(), "");
  type("4");
  pressKey(Key::Home);
  pressKey(Key::End);
  pressKey(Key::Backspace);
  EXPECT_EQ(fieldText(), "");
}

// One key, sent with the text a window system gives it, after the field was typed into.
struct KeyCase {
  const char* name;
  const char* typedBefore;
  KeyStroke key;
  const char* fieldAfter;
  bool gamePlayed;

  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

class OneKey : public KeyFilter, public testing::WithParamInterface<KeyCase> {};

TEST_P(OneKey, FillsTheFieldAndPlaysOnlyAsTheFilterAllows) {
  const KeyCase& c = GetParam();
  type(c.typedBefore);
  pressKey(c.key);
  EXPECT_EQ(fieldText(), c.fieldAfter);
  EXPECT_EQ(digits_.seed != 0u, c.gamePlayed);
}

// A key that types a character, and a named one.
constexpr KeyStroke typing(char32_t character, platform::forms::testing::Modifiers modifiers,
                           const char* text = nullptr) {
  return {.character = character, .modifiers = modifiers, .text = text};
}
constexpr KeyStroke named(Key key, platform::forms::testing::Modifiers modifiers) {
  return {.key = key, .modifiers = modifiers};
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OneKey,
    testing::Values(
        KeyCase{"DigitIntoEmpty", "", typing(U'5', NoModifier), "5", false},
        KeyCase{"KeypadDigitIntoEmpty", "", typing(U'5', Keypad), "5", false},
        KeyCase{"EnterAfterDigit", "5", named(Key::Enter, NoModifier), "", true},
        KeyCase{"AltDigitIntoEmpty", "", typing(U'5', Alt), "", false},
        KeyCase{"AltDigitAfterDigit", "5", typing(U'8', Alt), "5", false},
        KeyCase{"AltLetter", "", typing(U'a', Alt), "", false},
        KeyCase{"AltShiftLetter", "", typing(U'b', Alt | Shift), "", false},
        KeyCase{"AltEnterAfterDigit", "5", named(Key::Enter, Alt), "5", false},
        KeyCase{"CtrlDigitIntoEmpty", "", typing(U'1', Control), "", false},
        KeyCase{"CtrlHAfterDigit", "5", typing(U'h', Control, "\b"), "", false},
        KeyCase{"CtrlHIntoEmpty", "", typing(U'h', Control, "\b"), "", false},
        KeyCase{"CtrlBackspaceAfterDigit", "5", named(Key::Backspace, Control), "5", false},
        KeyCase{"CtrlEnterAfterDigit", "5", named(Key::Enter, Control), "5", false},
        KeyCase{"CtrlKeypadEnterAfterDigit", "5", named(Key::Enter, Control | Keypad), "5", false},
        KeyCase{"AltGrDigitIntoEmpty", "", typing(U'2', AltGr), "2", false},
        KeyCase{"AltGrSignIntoEmpty", "", typing(U'e', AltGr, "€"), "", false},
        KeyCase{"CtrlAltDigitIntoEmpty", "", typing(U'2', Control | Alt), "2", false}),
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
  platform::forms::testing::commitComposed(*form().Edit1, "´", c.committed);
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

// Keys pressed wherever the focus is, as a player who uses only the keyboard presses them:
// an arrow in the stake choice selects a stake and hands the focus back to the digit field,
// and Enter presses the focused export button as Space does.
struct FocusKeysCase {
  const char* name;
  bool loggedGameFirst;  // a logged game of 10 coins leaves the export button enabled
  std::vector<KeyStroke> keys;
  int stakePlayed;  // the stake of the game the keys play, or 0 for none
  bool exported = false;

  friend void PrintTo(const FocusKeysCase& c, std::ostream* out) { *out << c.name; }
};

class FocusKeys : public Form1Test, public testing::WithParamInterface<FocusKeysCase> {
 protected:
  void SetUp() override { openWindow(); }
  // The outcome text of a game of stake and digit from the generator's state now.
  std::string outcomeText(int stake, char digit) const {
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
    ASSERT_TRUE(form().Button1->enabled());
  }
  const std::string expectedOutcome = c.stakePlayed ? outcomeText(c.stakePlayed, '4') : "";
  const std::string outcomeBefore = form().Label2->caption();
  for (const KeyStroke& key : c.keys) {
    platform::forms::TControl* focus = form().activeControl();
    ASSERT_NE(focus, nullptr);
    platform::forms::testing::press(*focus, key);
  }
  if (c.stakePlayed) {
    EXPECT_EQ(form().Label2->caption(), expectedOutcome) << "a game of " << c.stakePlayed;
    EXPECT_TRUE(fieldHasFocus());
  } else {
    EXPECT_EQ(form().Label2->caption().empty(), outcomeBefore.empty()) << "no game played";
  }
  EXPECT_EQ(std::filesystem::exists("Zorbent.txt"), c.exported);
  if (c.loggedGameFirst) {
    EXPECT_EQ(form().Button1->enabled(), !c.exported);
  }
}

constexpr KeyStroke Tab = named(Key::Tab, NoModifier);
constexpr KeyStroke Four = typing(U'4', NoModifier);
constexpr KeyStroke Return = named(Key::Enter, NoModifier);
constexpr KeyStroke Down = named(Key::Down, NoModifier);

INSTANTIATE_TEST_SUITE_P(
    Keys, FocusKeys,
    testing::Values(
        FocusKeysCase{"TabDownDigitEnter", false, {Tab, Down, Four, Return}, 20},
        FocusKeysCase{
            "TabRightDigitEnter", false, {Tab, named(Key::Right, NoModifier), Four, Return}, 20},
        FocusKeysCase{
            "TabKeypadDownDigitEnter", false, {Tab, named(Key::Down, Keypad), Four, Return}, 20},
        FocusKeysCase{"TabUpFromTheFirstStakeDigitEnter",
                      false,
                      {Tab, named(Key::Up, NoModifier), Four, Return},
                      100},
        FocusKeysCase{"TabDownTabDownDigitEnter", false, {Tab, Down, Tab, Down, Four, Return}, 30},
        FocusKeysCase{"TabShiftDownDigitEnter", false, {Tab, named(Key::Down, Shift), Four}, 0},
        FocusKeysCase{"EnterOnTheExportButton", true, {Tab, Tab, Tab, Return}, 0, true},
        FocusKeysCase{"KeypadEnterOnTheExportButton",
                      true,
                      {Tab, Tab, Tab, named(Key::Enter, Keypad)},
                      0,
                      true},
        FocusKeysCase{"SpaceOnTheExportButton",
                      true,
                      {Tab, Tab, Tab, named(Key::Space, NoModifier)},
                      0,
                      true},
        FocusKeysCase{"CtrlEnterOnTheExportButton",
                      true,
                      {Tab, Tab, Tab, named(Key::Enter, Control)},
                      0,
                      false},
        FocusKeysCase{"EnterOnTheCheckBox", true, {Tab, Tab, Return}, 0, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
