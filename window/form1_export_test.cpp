// The export button: the report of the last logged game, compared byte for byte.
#include <QtTest/QTest>

#include "platform/forms/testing/message_box_closer.h"
#include "window/testing/busy_cursor_watch.h"
#include "window/testing/form1_fixture.h"

namespace {

using platform::readBytes;
using platform::writeBytes;
using records::recordBytes;
using window::testing::BusyCursorWatch;
using window::testing::Form1Test;
using window::testing::windows1251;

// Must match the caption that exportReport sets in its inPlace step, which runs only after the
// whole report is in place.
constexpr const char* ExportDoneText = "Ход игры записан в файл Zorbent.txt";

// Every test here starts with logging on. gameSequence enables Button1 only after a game played
// with CheckBox1 checked, and the export reads that game's log.
class Export : public Form1Test {
 protected:
  void SetUp() override {
    openWindow();
    form().CheckBox1->setChecked(true);
  }
  // A real mouse click, so the press goes through Button1Click to exportReport as a player's
  // would.
  void clickExport() { QTest::mouseClick(form().Button1, Qt::LeftButton); }
};

TEST_F(Export, ALoggedTenMissGameGivesAFourteenLineReport) {
  playGame('5');
  std::string log;
  // From seed 0 digit 5 never comes up in ten draws, so each move of the stake-10 game costs a
  // coin. The log holds one record per move with the coins left: 9, 8, … 0.
  for (int coins = 9; coins >= 0; --coins) log += recordBytes(coins);
  ASSERT_EQ(readBytes("Success"), log);

  const std::string outcome = form().Label2->caption();
  const std::string peak = form().Label3->caption();
  clickExport();

  // The report holds both captions in Windows-1251, each closed by CRLF, then one line per move
  // with K as its number and Z as the coins after it (k=1 gives "K=1  Z=9"), and two empty lines
  // at the end.
  std::string expected = windows1251(outcome) + "\r\n" + windows1251(peak) + "\r\n";
  for (int k = 1; k <= 10; ++k)
    expected += "K=" + std::to_string(k) + "  Z=" + std::to_string(10 - k) + "\r\n";
  expected += "\r\n\r\n";
  EXPECT_EQ(readBytes("Zorbent.txt"), expected);
  EXPECT_EQ(windows1251(outcome).substr(0, 4), "\xc2\xfb \xef") << "\"Вы п\" in Windows-1251";

  // textsWritten cleared both captions, then inPlace set the done text, disabled the button and
  // moved the focus to the field.
  EXPECT_EQ(form().Label2->caption(), ExportDoneText);
  EXPECT_EQ(form().Label3->caption(), "");
  EXPECT_FALSE(form().Button1->isEnabled());
  EXPECT_TRUE(fieldHasFocus());
}

TEST_F(Export, ADigitTypedAfterTheGameLeavesTheFirstTwoLinesEmpty) {
  playGame('5');
  type("3");
  clickExport();
  const std::string report = readBytes("Zorbent.txt");
  // 14 bytes: two CRLFs for the empty captions (4), then the first move line "K=1  Z=9" with its
  // CRLF (10).
  EXPECT_EQ(report.substr(0, 14), "\r\n\r\nK=1  Z=9\r\n");
  EXPECT_EQ(form().Label2->caption(), ExportDoneText);
}

TEST_F(Export, TheLogOfTheLastLoggedGameIsExportedEvenWithTheSwitchOff) {
  playGame('5');
  // Only gameSequence changes Button1, and exportReport never reads CheckBox1, so the earlier
  // logged game is still exported.
  form().CheckBox1->setChecked(false);
  clickExport();
  EXPECT_NE(readBytes("Zorbent.txt").find("K=10  Z=0\r\n\r\n\r\n"), std::string::npos);
}

TEST_F(Export, AMissingLogLeavesTheEarlierReportAndTheButtonEnabled) {
  playGame('5');
  std::filesystem::remove("Success");
  writeBytes("Zorbent.txt", "an earlier report\r\n");
  const std::string outcome = form().Label2->caption();
  platform::forms::testing::MessageBoxCloser closer;
  clickExport();
  ASSERT_EQ(closer.count(), 1);
  EXPECT_NE(closer.texts()[0].find("Success"), std::string::npos) << closer.texts()[0];
  // Label2 keeps the outcome and the button stays enabled, so the export stopped before
  // textsWritten and inPlace, and the earlier report is left as it was.
  EXPECT_EQ(readBytes("Zorbent.txt"), "an earlier report\r\n");
  EXPECT_EQ(form().Label2->caption(), outcome);
  EXPECT_TRUE(form().Button1->isEnabled());
}

// The ordinary cursor is back when the export ends, as it ends in an error too.
TEST_F(Form1Test, TheExportShowsTheBusyCursorWhileItWritesTheReport) {
  BusyCursorWatch watch{platform::defaultFileSystem()};
  openWindow(watch);
  form().CheckBox1->setChecked(true);
  playGame('5');
  // Only calls made from here on, by the export, are checked, not those of the game just played.
  std::size_t before = watch.calls().size();
  QTest::mouseClick(form().Button1, Qt::LeftButton);
  EXPECT_TRUE(watch.busyAtEveryCall("Zorbent.txt", before));
  EXPECT_TRUE(watch.busyAtEveryCall("Success", before));
  // The BusyCursor in exportReport lives only for that call, so the cursor is back once the call
  // returns.
  EXPECT_FALSE(BusyCursorWatch::busy());

  playGame('5');
  std::filesystem::remove("Success");
  before = watch.calls().size();
  platform::forms::testing::MessageBoxCloser closer;
  QTest::mouseClick(form().Button1, Qt::LeftButton);
  ASSERT_EQ(closer.count(), 1) << "the log is missing";
  // This export ends in an error, yet the cursor is busy at each call on the log and is back
  // afterwards.
  EXPECT_TRUE(watch.busyAtEveryCall("Success", before));
  EXPECT_FALSE(BusyCursorWatch::busy());
}

// A second window in the same directory, as when the icon is clicked twice.
class TwoWindows : public Export {
 protected:
  // The other window plays a game of stake 20, digit 5, logged or not.
  void playInTheOtherWindow(bool logging) {
    // Its own digit source with the default file system: the same files in the same directory as
    // this window's, but a different generator state.
    window::TForm1 other(otherDigits_, platform::defaultFileSystem());
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.CheckBox1->setChecked(logging);
    other.RadioGroup1->setItemIndex(1);
    QTest::keyClicks(other.Edit1, "5");
    QTest::keyClick(other.Edit1, Qt::Key_Return);
  }

  game::DigitSource otherDigits_{.seed = 7};
};

// The log that the export would read is the other window's game: the texts of this one's
// are not put over its moves, and the earlier report stays.
TEST_F(TwoWindows, TheExportAfterTheOtherWindowsLoggedGameIsRefused) {
  writeBytes("Zorbent.txt", "an earlier report\r\n");
  playGame('5');
  const std::string outcome = form().Label2->caption();
  playInTheOtherWindow(true);
  // The other window's logged game rewrote the log, which no longer has the size of this window's
  // ten-move log.
  ASSERT_NE(readBytes("Success").size(), 40u) << "the other game's log";

  platform::forms::testing::MessageBoxCloser closer;
  clickExport();
  ASSERT_EQ(closer.count(), 1);
  // Only the message's first line is compared. It comes from moveLog_.requireUnchanged in
  // exportReport, which runs before anything is written.
  EXPECT_EQ(closer.texts()[0].substr(0, closer.texts()[0].find('\n')),
            "Ошибка ввода-вывода: файл «Success»: не удалось прочитать: файл изменён после "
            "игры в этом окне");
  EXPECT_EQ(readBytes("Zorbent.txt"), "an earlier report\r\n");
  EXPECT_EQ(form().Label2->caption(), outcome);
  EXPECT_TRUE(form().Button1->isEnabled());
}

TEST_F(TwoWindows, AGameOfTheOtherWindowThatIsNotLoggedLeavesTheExportAsItWas) {
  playGame('5');
  // gameSequence opens the log only when logging, so this window's log stays unchanged and the
  // export goes through without a message.
  playInTheOtherWindow(false);
  platform::forms::testing::MessageBoxCloser closer;
  clickExport();
  EXPECT_EQ(closer.count(), 0);
  EXPECT_NE(readBytes("Zorbent.txt").find("K=10  Z=0\r\n\r\n\r\n"), std::string::npos);
}

}  // namespace
