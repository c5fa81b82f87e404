/*
 * Table-driven test of keyCharOf. Each case gives a key, its modifiers and the text the toolkit
 * sends with it, together with the character expected or nothing. The case's name becomes the
 * test's name and labels any failure. The cases cover printable keys, Enter, Backspace and Escape
 * with and without Ctrl, Ctrl with a letter, Alt keys that type nothing, AltGr in both of its
 * forms, and navigation and function keys.
 */
#include "platform/forms/qt/key_char.h"

#include <gtest/gtest.h>
#include <cctype>
#include <string>

#include <QString>

namespace {

using platform::forms::KeyChar;
using platform::forms::qt::keyCharOf;

// text is UTF-16, which QString::fromUtf16 takes; typed is the expected result.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char16_t* text;
  std::optional<KeyChar> typed;  // nothing: the key types no character
};

class KeyCharOf : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyCharOf, TypesWhatAWindowsEditControlIsHanded) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(keyCharOf(c.key, c.modifiers, QString::fromUtf16(c.text)), c.typed) << c.name;
}

// Short aliases that keep each table row on one line.
constexpr auto None = Qt::NoModifier;
constexpr auto Ctrl = Qt::ControlModifier;

// Ctrl with a letter is worked out from the key code as key − Key_A + 1, so Ctrl+V gives 22 and
// Ctrl+Z gives 26, whatever the text says. Ctrl+H gives 8, the same as Backspace. Ctrl with a
// digit gives nothing, since only A to Z are mapped under Ctrl. Delete gives nothing even though
// its text is a single code point.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCharOf,
    testing::Values(
        KeyCase{"digit", Qt::Key_7, None, u"7", U'7'},
        KeyCase{"keypad digit", Qt::Key_5, Qt::KeypadModifier, u"5", U'5'},
        KeyCase{"letter", Qt::Key_A, None, u"a", U'a'},
        KeyCase{"shifted letter", Qt::Key_A, Qt::ShiftModifier, u"A", U'A'},
        KeyCase{"cyrillic letter", 0x0416, None, u"ж", U'ж'},
        KeyCase{"space", Qt::Key_Space, None, u" ", U' '},
        KeyCase{"enter", Qt::Key_Return, None, u"\r", KeyChar{13}},
        KeyCase{"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, u"\r", KeyChar{13}},
        KeyCase{"ctrl+enter", Qt::Key_Return, Ctrl, u"\r", KeyChar{10}},
        KeyCase{"ctrl+keypad enter", Qt::Key_Enter, Ctrl | Qt::KeypadModifier, u"\r", KeyChar{10}},
        KeyCase{"backspace", Qt::Key_Backspace, None, u"\b", KeyChar{8}},
        KeyCase{"escape", Qt::Key_Escape, None, u"\x1b", KeyChar{27}},
        // The text of Ctrl with a letter is "a" under Qt's test functions and "\x01"
        // under a real X server; the character is the same either way.
        KeyCase{"ctrl+a, test text", Qt::Key_A, Ctrl, u"a", KeyChar{1}},
        KeyCase{"ctrl+a, X text", Qt::Key_A, Ctrl, u"\x01", KeyChar{1}},
        KeyCase{"ctrl+v", Qt::Key_V, Ctrl, u"\x16", KeyChar{22}},
        KeyCase{"ctrl+h", Qt::Key_H, Ctrl, u"\b", KeyChar{8}},
        KeyCase{"ctrl+backspace", Qt::Key_Backspace, Ctrl, u"\b", KeyChar{127}},
        KeyCase{"ctrl+shift+z", Qt::Key_Z, Ctrl | Qt::ShiftModifier, u"\x1a", KeyChar{26}},
        KeyCase{"ctrl+digit", Qt::Key_1, Ctrl, u"1", std::nullopt},
        KeyCase{"ctrl+insert", Qt::Key_Insert, Ctrl, u"", std::nullopt},
        KeyCase{"alt+letter", Qt::Key_F, Qt::AltModifier, u"f", std::nullopt},
        KeyCase{"alt+enter", Qt::Key_Return, Qt::AltModifier, u"\r", std::nullopt},
        KeyCase{"alt+digit", Qt::Key_5, Qt::AltModifier, u"5", std::nullopt},
        KeyCase{"alt+shift+digit", Qt::Key_Percent, Qt::AltModifier | Qt::ShiftModifier, u"%",
                std::nullopt},
        // AltGr arrives as a layout group switch under X and as Ctrl+Alt where the
        // window system follows Windows; either way the layout's character counts.
        KeyCase{"altgr+e", Qt::Key_E, Qt::GroupSwitchModifier, u"€", U'€'},
        KeyCase{"ctrl+alt+e", Qt::Key_E, Ctrl | Qt::AltModifier, u"€", U'€'},
        KeyCase{"ctrl+alt+digit of no character", Qt::Key_1, Ctrl | Qt::AltModifier, u"",
                std::nullopt},
        KeyCase{"delete", Qt::Key_Delete, None, u"\x7f", std::nullopt},
        KeyCase{"left", Qt::Key_Left, None, u"", std::nullopt},
        KeyCase{"home", Qt::Key_Home, None, u"", std::nullopt},
        KeyCase{"end", Qt::Key_End, None, u"", std::nullopt},
        KeyCase{"shift+insert", Qt::Key_Insert, Qt::ShiftModifier, u"", std::nullopt},
        KeyCase{"function key", Qt::Key_F5, None, u"", std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& info) {
      // Test parameter names may hold only letters, digits and underscores, so every other
      // character becomes '_': "ctrl+a, test text" turns into "ctrl_a__test_text".
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
