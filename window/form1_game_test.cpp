// Games played from the window: the texts, the running total, the export button and focus.
#include <algorithm>

#include "platform/forms/testing/error_report_closer.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "window/testing/busy_cursor_watch.h"
#include "window/testing/form1_fixture.h"

namespace {

using platform::readBytes;
using platform::writeBytes;
using platform::forms::testing::ErrorReportCloser;
using records::recordBytes;
using window::testing::BusyCursorWatch;
using window::testing::Form1Test;
namespace driver = platform::forms::testing;

// From seed 0 the first ten draws are 0 0 8 2 2 6 3 1 3 4: digit 5 never comes up.
constexpr const char* RuinedOutcomeText =
    "Вы проиграли все свои 10 монет\rЧисло сделанных ходов равно:  10";
// The peak text of a game that only lost: the most coins were the 10 at the start, at move 0, so
// the largest win is 0.
constexpr const char* FailurePeakText =
    "Вы имели  10 монет, \r"
    "когда число сделанных ходов было равно:  0\r"
    "Вы имели полную неудачу в этой игре.\r"
    "Лучше было вообще не начинать эту игру, не делать ни одного хода.\r"
    "\r"
    "Ваш максимальный выигрыш в этой игре равен:  0";

// There is no total file yet: readRunningTotal finds none and the lock is free, so
// loadRunningTotal makes the file holding the window's total, 0.
TEST_F(Form1Test, ActivationCreatesTheTotalFileAndShowsIt) {
  openWindow();
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(0));
  EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 0");
  EXPECT_TRUE(fieldHasFocus());
}

TEST_F(Form1Test, ActivationShowsAWinFromTheFile) {
  // A negative total is a win: -40 is shown as a win of 40.
  writeBytes("AllSuccess", recordBytes(-40));
  openWindow();
  EXPECT_EQ(form().Label5->caption(), "Ваш выигрыш: 40");
}

TEST_F(Form1Test, AGameFromAKnownGeneratorStateShowsItsTextsByteForByte) {
  openWindow();
  playGame('5');
  EXPECT_EQ(form().Label2->caption(), RuinedOutcomeText);
  EXPECT_EQ(form().Label3->caption(), FailurePeakText);
  EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 10");
  // digits_ advances on each draw; this value is its state after ten draws from seed 0.
  EXPECT_EQ(digits_.seed, 1828254910u) << "the game made exactly ten draws";
  EXPECT_EQ(fieldText(), "");
  EXPECT_TRUE(fieldHasFocus());
}

TEST_F(Form1Test, TheDigitFieldIsNamedByThePromptAndCarriesTheResultsForAScreenReader) {
  openWindow();
  const driver::AccessibleText field = driver::readAccessible(*form().Edit1);
  EXPECT_EQ(field.name, "Введите одну из десяти цифр и нажмите Enter ");
  EXPECT_EQ(field.labelledBy, std::vector<const platform::forms::TControl*>{form().Label1});

  playGame('5');
  // The captions break lines with \r. The field's description joins outcome, peak and total, with
  // \n in place of each \r.
  std::string results =
      std::string(RuinedOutcomeText) + '\r' + FailurePeakText + '\r' + "Вы проиграли всего: 10";
  std::replace(results.begin(), results.end(), '\r', '\n');
  EXPECT_EQ(driver::readAccessible(*form().Edit1).description, results);
  // Typing a digit clears Label2 and Label3 through Edit1KeyPress, so only the total is left.
  type("7");
  EXPECT_EQ(driver::readAccessible(*form().Edit1).description, "Вы проиграли всего: 10")
      << "the typed digit clears the outcome and the peak";
}

// The window holds 50 from its activation when the file goes missing: the game counts from 0,
// not from what the window last showed, and a later activation makes the file anew holding
// the window's total.
TEST_F(Form1Test, TheTotalAddsUpAcrossTwoGamesWithNoTotalFileAtFirst) {
  writeBytes("AllSuccess", recordBytes(50));
  openWindow();
  EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 50");
  std::filesystem::remove("AllSuccess");
  // gameSequence sets the total to 0 before loading it, so with the file gone this game starts
  // from 0, not from the 50 shown: 0 + 10 = 10.
  playGame('5', 0);  // stake 10, ruined after 10 moves
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(10));
  // The file now holds 10, so this game gives 10 + 20 = 30.
  playGame('5', 1);  // stake 20 from the generator's new state, ruined after 20 moves
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(30));
  EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 30");
  EXPECT_EQ(form().Label2->caption(),
            "Вы проиграли все свои 20 монет\rЧисло сделанных ходов равно:  20");

  std::filesystem::remove("AllSuccess");
  // The file is missing at activation and the lock is free, so loadRunningTotal makes it anew from
  // the window's 30.
  reactivateWindow();
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(30));
  EXPECT_EQ(form().Label5->caption(), "Вы проиграли всего: 30");
}

TEST_F(Form1Test, EachGameBuildsOnTheTotalInTheFile) {
  openWindow();
  // Written after activation, so the game's own load reads it. The game takes -100 from the first
  // record, does not count the trailing bytes, and adds 10 to get -90, shown as a win of 90.
  writeBytes("AllSuccess", recordBytes(-100) + "trailing bytes");
  playGame('5');
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(-90));
  EXPECT_EQ(form().Label5->caption(), "Ваш выигрыш: 90");
}

TEST_F(Form1Test, TheLastStakeItemPlaysWithAHundredCoins) {
  openWindow();
  // Item 5 is the last stake item.
  playGame('5', 5);
  EXPECT_EQ(form().Label2->caption().rfind("Вы проиграли все свои 100 монет\r", 0), 0u)
      << form().Label2->caption();
  EXPECT_EQ(readBytes("AllSuccess"), recordBytes(100));
}

TEST_F(Form1Test, TheExportButtonIsEnabledExactlyAfterALoggedGame) {
  openWindow();
  EXPECT_FALSE(form().Button1->enabled());
  form().CheckBox1->setChecked(true);
  playGame('5');
  EXPECT_TRUE(form().Button1->enabled());
  form().CheckBox1->setChecked(false);
  // gameSequence sets Button1 from the switch at each game, while CheckBox1Click only moves the
  // focus.
  EXPECT_TRUE(form().Button1->enabled()) << "the switch alone does not change the button";
  playGame('5');
  EXPECT_FALSE(form().Button1->enabled());
}

// The ordinary cursor is back when the game ends, as it ends in an error too.
TEST_F(Form1Test, ALoggedGameShowsTheBusyCursorWhileItWritesTheLog) {
  platform::FaultInjectingFileSystem faults{platform::defaultFileSystem()};
  // watch wraps faults, which wraps the real files, so every file call is seen by watch and can be
  // failed by faults.
  BusyCursorWatch watch{faults};
  openWindow(watch);
  form().CheckBox1->setChecked(true);
  playGame('5');
  EXPECT_TRUE(watch.busyAtEveryCall("Success"));
  EXPECT_FALSE(BusyCursorWatch::busy());

  const std::size_t before = watch.calls().size();
  // The next append, which is the log's write, fails with no room, and the game stops there.
  faults.inject({.step = platform::FaultInjectingFileSystem::Step::Append,
                 .call = faults.calls(platform::FaultInjectingFileSystem::Step::Append) + 1,
                 .reason = platform::FileError::NoRoom});
  ErrorReportCloser closer;
  playGame('5');
  ASSERT_EQ(closer.count(), 1) << "the log's write failed";
  EXPECT_TRUE(watch.busyAtEveryCall("Success", before));
  // The optional BusyCursor in gameSequence is a local, so it ends as the error leaves the
  // function.
  EXPECT_FALSE(BusyCursorWatch::busy());
}

TEST_F(Form1Test, AGameWithTheLogOffLeavesTheLogFileAsItWas) {
  writeBytes("Success", "old log bytes");
  openWindow();
  // With the switch off gameSequence never opens the log, so its old bytes stay.
  playGame('5');
  EXPECT_EQ(readBytes("Success"), "old log bytes");
}

TEST_F(Form1Test, ChoosingAStakeOrTogglingTheSwitchPutsTheFocusBackInTheField) {
  openWindow();
  const platform::forms::Rect item = form().RadioGroup1->itemBounds(3);
  // A click 8 pixels into item 3 at its mid-height. RadioGroup1Click and CheckBox1Click each hand
  // the focus back to Edit1.
  driver::click(*form().RadioGroup1, {item.left + 8, item.top + item.height / 2});
  EXPECT_EQ(form().RadioGroup1->itemIndex(), 3);
  EXPECT_TRUE(fieldHasFocus());
  driver::click(*form().CheckBox1, {8, 24});
  EXPECT_TRUE(form().CheckBox1->checked());
  EXPECT_TRUE(fieldHasFocus());
}

}  // namespace
