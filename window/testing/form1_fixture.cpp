/*
 * A fixture that opens the game's window over a chosen file system, by default the real one. It
 * drives the field, the stake choice and reactivation through the form driver. windows1251 turns
 * UTF-8 test text into Windows-1251 bytes, for ASCII and the Cyrillic letters only, so tests can
 * compare text the window writes out in that code page.
 */
#include "window/testing/form1_fixture.h"

#include <cstdint>

namespace window::testing {

namespace driver = platform::forms::testing;

Form1Test::Form1Test() {
  driver::startWindowSystem();
}

Form1Test::~Form1Test() = default;

void Form1Test::openWindow(platform::FileSystem& fileSystem) {
  // The window takes digits_ as its generator, so a test can set the generator state before a
  // game.
  form_ = std::make_unique<TForm1>(digits_, fileSystem);
  ASSERT_TRUE(driver::show(*form_));
}

void Form1Test::openWindow() {
  openWindow(platform::defaultFileSystem());
}

void Form1Test::type(const std::string& keys) {
  driver::type(*form_->Edit1, keys);
}

void Form1Test::pressKey(driver::Key key, driver::Modifiers modifiers) {
  driver::press(*form_->Edit1, key, modifiers);
}

void Form1Test::pressKey(const driver::KeyStroke& key) {
  driver::press(*form_->Edit1, key);
}

// The stake item is chosen before the digit is typed and Enter pressed, so the game plays at that
// stake.
void Form1Test::playGame(char digit, int stakeItem) {
  form_->RadioGroup1->setItemIndex(stakeItem);
  type(std::string(1, digit));
  pressKey(driver::Key::Enter);
}

void Form1Test::reactivateWindow() {
  ASSERT_TRUE(driver::activateAgain(*form_));
}

bool Form1Test::fieldHasFocus() const {
  return form_->Edit1->focused();
}

namespace {

// The code points of UTF-8 text of one- and two-byte characters, which the window's texts are.
std::vector<char32_t> codePoints(const std::string& utf8) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      points.push_back(byte);
    } else if ((byte & 0xe0) == 0xc0 && i + 1 < utf8.size()) {
      points.push_back(static_cast<char32_t>((byte & 0x1f) << 6 |
                                             (static_cast<unsigned char>(utf8[++i]) & 0x3f)));
    } else {
      // Longer sequences and lone continuation bytes stop the scan with a failure; the points
      // decoded so far are returned.
      ADD_FAILURE() << "no more than two bytes a character in this helper";
      return points;
    }
  }
  return points;
}

}  // namespace

std::string windows1251(const std::string& utf8) {
  std::string bytes;
  for (const char32_t u : codePoints(utf8)) {
    if (u < 0x80) {
      bytes += static_cast<char>(u);
    } else if (u >= 0x0410 && u <= 0x044f) {  // А to я, in code page order from 0xC0
      // For example, U+0430 gives 0xC0 + 0x20 = 0xE0.
      bytes += static_cast<char>(0xc0 + (u - 0x0410));
    } else if (u == 0x0401) {
      bytes += static_cast<char>(0xa8);  // Ё
    } else if (u == 0x0451) {
      bytes += static_cast<char>(0xb8);  // ё
    } else {
      // An unsupported code point adds a failure and produces no byte, so the result is shorter
      // than the text.
      ADD_FAILURE() << "no Windows-1251 byte for U+" << std::hex << std::uint32_t{u}
                    << " in this helper";
    }
  }
  return bytes;
}

}  // namespace window::testing
