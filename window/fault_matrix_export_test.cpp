// Every file step of the report export made to fail once, through the real window, after a
// long logged game: the report is written out several times while the move log is read,
// and once more when it closes. Each failure stops the export at that step and is reported
// once, naming the file; the earlier report stays whole and the button enabled.
#include <string>

#include "game/texts.h"
#include "platform/forms/regional_settings.h"
#include "platform/testing/same_contents.h"
#include "window/testing/fault_matrix.h"
#include "window/testing/form1_fixture.h"

namespace {

using platform::writeBytes;
using platform::testing::sameBytes;
using window::testing::Attempt;
using window::testing::expectControls;
using window::testing::expectedGame;
using window::testing::expectReportOf;
using window::testing::expectSameAsClean;
using window::testing::FaultCase;
using window::testing::FaultMatrixTest;
using window::testing::PlannedGame;
using window::testing::recordsText;
using window::testing::Scene;
using window::testing::startsWith;
using window::testing::Step;
using window::testing::windows1251;

constexpr const char* ExportDoneText = "Ход игры записан в файл Zorbent.txt";
const std::string OldReport = "an earlier report\r\n";

// 344610 moves: a report of about 6 MB, more than the text file's buffer holds.
constexpr PlannedGame LoggedGame{
    .stakeItem = 0, .seed = 225, .digit = '5', .logging = true, .totalFileThere = true};

// The report of the logged game, made here from the game's results.
std::string expectedReport() {
  const window::testing::ExpectedGame game = expectedGame(LoggedGame);
  std::string report =
      windows1251(game::composeOutcomeText(game.outcome)) + "\r\n" +
      windows1251(game::composePeakText(game.outcome, platform::forms::decimalSeparator())) +
      "\r\n";
  for (std::size_t k = 1; 4 * k <= game.log.size(); ++k) {
    const std::int32_t coins = window::testing::recordAt(game.log, k - 1);
    report += "K=" + std::to_string(k) + "  Z=" + std::to_string(coins) + "\r\n";
  }
  return report + "\r\n\r\n";
}

class ExportMatrix : public FaultMatrixTest {
 protected:
  // The report is whole or not there: whatever fails, the earlier report stays byte for
  // byte, no new file is left, and the button stays enabled for another try. The labels
  // keep their texts up to the opening of the log, and are empty after it, as the two texts
  // went to the report.
  void check(const FaultCase& fault, const Attempt& clean, const Attempt& run) const {
    if (!fault.kind.reason) return expectSameAsClean(clean, run);
    EXPECT_TRUE(sameBytes(run.after.bytes("Success"), run.before.bytes("Success")))
        << "the log is read only";
    EXPECT_EQ(run.after.bytes("AllSuccess"), run.before.bytes("AllSuccess"));
    EXPECT_EQ(run.after.bytes("Zorbent.txt"), OldReport) << "the earlier report is left whole";

    const bool ofTheReport = startsWith(fault.file, "Zorbent.txt");
    expectReportOf(fault, run, ofTheReport ? "Zorbent.txt" : "Success");
    Scene want = run.before;
    if (fault.position >= cleanTrace().find(Step::Read, 1)) want.label2 = want.label3 = "";
    expectControls(run.after, want);
    EXPECT_TRUE(run.after.buttonEnabled);
  }
};

TEST_F(ExportMatrix, TheReportOfALongLoggedGame) {
  runMatrix("report export",
            {.prepare =
                 [this] {
                   writeBytes("Zorbent.txt", OldReport);
                   openWindow();
                   form().CheckBox1->setChecked(true);
                   setUpGame(LoggedGame.stakeItem, LoggedGame.seed, LoggedGame.digit);
                   pressEnter();
                 },
             .act = [this] { clickExport(); },
             .checkClean =
                 [](const Attempt& clean) {
                   EXPECT_TRUE(clean.before.buttonEnabled);
                   EXPECT_TRUE(sameBytes(clean.after.bytes("Zorbent.txt"), expectedReport()))
                       << "the report";
                   EXPECT_EQ(clean.after.label2, ExportDoneText);
                   EXPECT_EQ(clean.after.label3, "");
                   EXPECT_FALSE(clean.after.buttonEnabled);
                 },
             .check = [this](const FaultCase& fault, const Attempt& clean,
                             const Attempt& run) { check(fault, clean, run); }});
}

}  // namespace
