// For window tests: the window in a fresh current directory, with a generator of known
// state, and ways to type into it as a player would, through the forms' test driver (on Qt
// without a screen unless a display is chosen).
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/digit_source.h"
#include "platform/file_system.h"
#include "platform/forms/testing/form_driver.h"
#include "platform/testing/scratch_directory.h"
#include "records/testing/record_bytes.h"
#include "window/form1.h"

namespace window::testing {

class Form1Test : public ::testing::Test {
 protected:
  Form1Test();
  ~Form1Test() override;

  // Creates and shows the window and lets its first activation run. Tests prepare the
  // directory's files before.
  void openWindow(platform::FileSystem& fileSystem);
  // The same on the real file system.
  void openWindow();

  // Types the characters into the digit field, key by key.
  void type(const std::string& keys);
  // Presses a key in the digit field.
  void pressKey(platform::forms::testing::Key key, platform::forms::testing::Modifiers modifiers =
                                                       platform::forms::testing::NoModifier);
  void pressKey(const platform::forms::testing::KeyStroke& key);
  // Types the digit and presses Enter, with the stake item selected first.
  void playGame(char digit, int stakeItem = 0);
  // Brings another window to the front and then this one again, which activates it anew.
  void reactivateWindow();

  TForm1& form() { return *form_; }
  const TForm1& form() const { return *form_; }
  std::string fieldText() const { return form_->Edit1->text(); }
  bool fieldHasFocus() const;

  platform::ScratchDirectory directory_;
  game::DigitSource digits_{.seed = 0};

 private:
  std::unique_ptr<TForm1> form_;
};

// UTF-8 text as the Windows-1251 bytes a report holds (Cyrillic, ASCII and CR only).
std::string windows1251(const std::string& utf8);

}  // namespace window::testing
