// Errors in the handlers: each stops its handler at the failing step, is shown once in the
// standard error report, and the window carries on.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/forms/testing/error_report_closer.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "records/running_total.h"
#include "window/testing/form1_fixture.h"

namespace {

using platform::FaultInjectingFileSystem;
using platform::readBytes;
using platform::forms::testing::ErrorReportCloser;
using platform::forms::testing::Key;
using platform::forms::testing::processEventsFor;
using platform::forms::testing::setClipboardText;
using platform::forms::testing::Shift;
using records::recordBytes;
using window::testing::Form1Test;

bool mentions(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(Form1Test, AFieldTextThatIsNoIntegerIsReportedAndStopsTheGame) {
  openWindow();
  setClipboardText("abc");
  pressKey(Key::Insert, Shift);  // pasting is not filtered
  ErrorReportCloser closer;
  pressKey(Key::Enter);

  ASSERT_EQ(closer.count(), 1);
  EXPECT_TRUE(mentions(closer.texts()[0], "«abc»")) << closer.texts()[0];
  EXPECT_EQ(closer.boxesNotOkOnly(), 0);
  EXPECT_EQ(closer.last().font.family, "Times New Roman") << "the box uses the window font";
  EXPECT_EQ(closer.last().font.pixelHeight, 19);
  EXPECT_EQ(digits_.seed, 0u) << "no game was played";
  EXPECT_EQ(form().Label2->caption(), "");
  EXPECT_EQ(fieldText(), "abc");
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(0));

  processEventsFor(100);
  EXPECT_TRUE(form().active());
  EXPECT_TRUE(fieldHasFocus());
  for (int i = 0; i < 3; ++i) pressKey(Key::Backspace);
  playGame('5');
  EXPECT_EQ(closer.count(), 1);
  EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 10");
}

TEST_F(Form1Test, ALongPasteIsQuotedByItsStartInAReportThatFitsTheScreen) {
  openWindow();
  std::string paste;
  while (paste.size() < 47'000) paste += "слова и ещё слова ";
  setClipboardText(paste);
  pressKey(Key::Insert, Shift);
  ErrorReportCloser closer;
  pressKey(Key::Enter);

  ASSERT_EQ(closer.count(), 1);
  // Its first forty characters: in UTF-8 a Cyrillic letter takes two bytes, a space one.
  std::string firstForty;
  for (std::size_t i = 0, characters = 0; characters < 40; ++characters) {
    const std::size_t length = static_cast<unsigned char>(paste[i]) < 0x80 ? 1 : 2;
    firstForty += paste.substr(i, length);
    i += length;
  }
  EXPECT_EQ(closer.texts()[0], "«" + firstForty + "…» не является целым числом");
  EXPECT_LE(closer.last().box.height, 1024 / 4);
  EXPECT_TRUE(closer.last().workArea.contains(closer.last().box));
  EXPECT_TRUE(closer.last().workArea.contains(closer.last().okButton));
}

// A NUL would end the message where it is read as a C string: it is shown as a mark, and the
// message is whole.
TEST_F(Form1Test, ANulInAPastedTextIsShownAsAMarkInAWholeMessage) {
  openWindow();
  const std::string withNul(
      "7\0"
      "8",
      3);
  setClipboardText(withNul);
  pressKey(Key::Insert, Shift);
#ifdef _WIN32
  if (fieldText() != withNul)
    GTEST_SKIP() << "a text on Windows ends at its first NUL, on the clipboard as in the field";
#endif
  ASSERT_EQ(fieldText(), withNul) << "the field holds the NUL";
  ErrorReportCloser closer;
  pressKey(Key::Enter);
  ASSERT_EQ(closer.count(), 1);
  EXPECT_EQ(closer.texts()[0], "«7␀8» не является целым числом");
}

// The lock of the game's files held by another holder while this lives: a thread of its
// own, as a lock is its owning thread's on some systems and would let this thread in again.
class LockHeldElsewhere {
 public:
  LockHeldElsewhere()
      : holder_([this] {
          const auto lock = records::lockGameFiles(platform::defaultFileSystem(), "AllSuccess",
                                                   std::chrono::milliseconds(0));
          std::unique_lock guard(mutex_);
          held_ = true;
          changed_.notify_all();
          changed_.wait(guard, [this] { return released_; });
        }) {
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [this] { return held_; });
  }
  ~LockHeldElsewhere() {
    {
      const std::lock_guard guard(mutex_);
      released_ = true;
    }
    changed_.notify_all();
    holder_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
  std::thread holder_;
};

// While another window holds the lock (a game of its own), activation neither waits nor
// complains: it reads the total, or where the file has gone shows the total in memory and
// makes the file once the lock is free.
TEST_F(Form1Test, ActivationNeverWaitsForAnotherWindow) {
  platform::writeBytes("AllSuccess", recordBytes(500));
  ErrorReportCloser closer;
  {
    const LockHeldElsewhere otherWindow;
    openWindow();
    EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 500");
    std::filesystem::remove("AllSuccess");
    reactivateWindow();
    EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 500");
    EXPECT_FALSE(std::filesystem::exists("AllSuccess")) << "made while another window held it";
  }
  reactivateWindow();
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(500));
  EXPECT_EQ(closer.count(), 0) << closer.texts()[0];
}

TEST_F(Form1Test, ADirectoryInPlaceOfTheTotalFileGivesOneReportAndTheWindowStaysUsable) {
  std::filesystem::create_directory("AllSuccess");
  ErrorReportCloser closer;
  openWindow();
  processEventsFor(500);  // long enough for any activation that the report might set off

  ASSERT_EQ(closer.count(), 1);
  EXPECT_TRUE(mentions(closer.texts()[0], "AllSuccess")) << closer.texts()[0];
  EXPECT_TRUE(mentions(closer.texts()[0], "начать счёт заново, удалите «AllSuccess»"))
      << "the report says how to go on";
  const std::string folderLines =
      "\nПапка с файлами игры:\n" + std::filesystem::current_path().string();
  EXPECT_TRUE(closer.texts()[0].ends_with(folderLines)) << closer.texts()[0];
  EXPECT_EQ(form().Label5->caption(), "");
  EXPECT_TRUE(form().active());
  EXPECT_TRUE(fieldHasFocus());

  playGame('5');  // the game loads the total first, which fails the same way
  EXPECT_EQ(closer.count(), 2);
  EXPECT_EQ(digits_.seed, 0u);
  EXPECT_EQ(form().Label2->caption(), "");

  std::filesystem::remove("AllSuccess");
  pressKey(Key::Backspace);
  playGame('5');
  processEventsFor(100);
  EXPECT_EQ(closer.count(), 2);
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(10));
  EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 10");
}

TEST_F(Form1Test, AFailedSaveKeepsTheNewTextsAndTheFileItsOldTotal) {
  FaultInjectingFileSystem files{platform::defaultFileSystem()};
  openWindow(files);
  files.inject({.step = FaultInjectingFileSystem::Step::Rename,
                .call = files.calls(FaultInjectingFileSystem::Step::Rename) + 1});
  ErrorReportCloser closer;
  playGame('5');

  ASSERT_EQ(closer.count(), 1);
  EXPECT_TRUE(mentions(closer.texts()[0], "AllSuccess")) << closer.texts()[0];
  EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 10");
  EXPECT_EQ(form().runningTotal(), 10);
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(0));
  EXPECT_EQ(fieldText(), "5") << "the steps after the failing one are not taken";
}

TEST_F(Form1Test, AFailingMoveLogStopsTheGameBeforeItsTexts) {
  FaultInjectingFileSystem files{platform::defaultFileSystem()};
  openWindow(files);
  form().CheckBox1->setChecked(true);
  files.inject({.step = FaultInjectingFileSystem::Step::Append,
                .call = files.calls(FaultInjectingFileSystem::Step::Append) + 1,
                .reason = platform::FileError::NoRoom});
  ErrorReportCloser closer;
  playGame('5');

  ASSERT_EQ(closer.count(), 1);
  EXPECT_TRUE(mentions(closer.texts()[0], "Success")) << closer.texts()[0];
  EXPECT_EQ(form().Label2->caption(), "");
  EXPECT_FALSE(form().Button1->enabled());
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(0));
}

}  // namespace
