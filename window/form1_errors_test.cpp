// Errors in the handlers: each stops its handler at the failing step, is shown once in the
// standard error report, and the window carries on.
#include <chrono>
#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "platform/forms/testing/message_box_closer.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "records/running_total.h"
#include "window/testing/form1_fixture.h"

namespace {

using platform::FaultInjectingFileSystem;
using platform::readBytes;
using platform::forms::testing::MessageBoxCloser;
using platform::forms::testing::processEventsFor;
using records::recordBytes;
using window::testing::Form1Test;

bool mentions(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(Form1Test, AFieldTextThatIsNoIntegerIsReportedAndStopsTheGame) {
  openWindow();
  QGuiApplication::clipboard()->setText("abc");
  pressKey(Qt::Key_Insert, Qt::ShiftModifier);  // pasting is not filtered
  MessageBoxCloser closer;
  pressKey(Qt::Key_Return);

  ASSERT_EQ(closer.count(), 1);
  EXPECT_TRUE(mentions(closer.texts()[0], "«abc»")) << closer.texts()[0];
  EXPECT_EQ(closer.boxesNotOkOnly(), 0);
  EXPECT_EQ(closer.lastFontFamily(), "Times New Roman") << "the box uses the window font";
  EXPECT_EQ(closer.lastFontPixelSize(), 19);
  EXPECT_EQ(digits_.seed, 0u) << "no game was played";
  EXPECT_EQ(form().Label2->caption(), "");
  EXPECT_EQ(fieldText(), "abc");
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(0));

  processEventsFor(100);
  EXPECT_TRUE(form().isActiveWindow());
  EXPECT_TRUE(fieldHasFocus());
  for (int i = 0; i < 3; ++i) pressKey(Qt::Key_Backspace);
  playGame('5');
  EXPECT_EQ(closer.count(), 1);
  EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 10");
}

TEST_F(Form1Test, ALongPasteIsQuotedByItsStartInAReportThatFitsTheScreen) {
  openWindow();
  std::string paste;
  while (paste.size() < 47'000) paste += "слова и ещё слова ";
  QGuiApplication::clipboard()->setText(QString::fromStdString(paste));
  pressKey(Qt::Key_Insert, Qt::ShiftModifier);
  MessageBoxCloser closer;
  pressKey(Qt::Key_Return);

  ASSERT_EQ(closer.count(), 1);
  const std::string firstForty = QString::fromStdString(paste).left(40).toStdString();
  EXPECT_EQ(closer.texts()[0], "«" + firstForty + "…» не является целым числом");
  EXPECT_LE(closer.lastBoxGeometry().height(), 1024 / 4);
  EXPECT_TRUE(closer.lastScreenGeometry().contains(closer.lastBoxGeometry()));
  EXPECT_TRUE(closer.lastScreenGeometry().contains(closer.lastOkButtonGeometry()));
}

// A NUL would end the message where it is read as a C string: it is shown as a mark, and the
// message is whole.
TEST_F(Form1Test, ANulInAPastedTextIsShownAsAMarkInAWholeMessage) {
  openWindow();
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8("7\0"
                        "8",
                        3));
  pressKey(Qt::Key_Insert, Qt::ShiftModifier);
  ASSERT_EQ(fieldText(), std::string("7\0"
                                     "8",
                                     3))
      << "the field holds the NUL";
  MessageBoxCloser closer;
  pressKey(Qt::Key_Return);
  ASSERT_EQ(closer.count(), 1);
  EXPECT_EQ(closer.texts()[0], "«7␀8» не является целым числом");
}

// While another window holds the lock (a game of its own), activation neither waits nor
// complains: it reads the total, or where the file has gone shows the total in memory and
// makes the file once the lock is free.
TEST_F(Form1Test, ActivationNeverWaitsForAnotherWindow) {
  platform::writeBytes("AllSuccess", recordBytes(500));
  MessageBoxCloser closer;
  {
    const auto otherWindow = records::lockGameFiles(platform::defaultFileSystem(), "AllSuccess",
                                                    std::chrono::milliseconds(0));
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
  MessageBoxCloser closer;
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
  EXPECT_TRUE(form().isActiveWindow());
  EXPECT_TRUE(fieldHasFocus());

  playGame('5');  // the game loads the total first, which fails the same way
  EXPECT_EQ(closer.count(), 2);
  EXPECT_EQ(digits_.seed, 0u);
  EXPECT_EQ(form().Label2->caption(), "");

  std::filesystem::remove("AllSuccess");
  pressKey(Qt::Key_Backspace);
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
  MessageBoxCloser closer;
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
  MessageBoxCloser closer;
  playGame('5');

  ASSERT_EQ(closer.count(), 1);
  EXPECT_TRUE(mentions(closer.texts()[0], "Success")) << closer.texts()[0];
  EXPECT_EQ(form().Label2->caption(), "");
  EXPECT_FALSE(form().Button1->isEnabled());
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(0));
}

}  // namespace
