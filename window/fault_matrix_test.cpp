// Every file step of the window's actions made to fail once, through the real window:
// loading the total at activation and at the start of a game, the move log of a logged
// game, and saving the total. Each failure stops the handler at the failing step and is
// reported once, naming the file; what came before stays done, and nothing after it is
// carried out. The report export has its own matrix (fault_matrix_export_test.cpp).
#include <filesystem>
#include <vector>

#include "game/play_game.h"
#include "game/texts.h"
#include "platform/forms/regional_settings.h"
#include "platform/testing/same_contents.h"
#include "window/testing/fault_matrix.h"

namespace {

using game::composeTotalText;
using platform::writeBytes;
using platform::testing::sameBytes;
using window::testing::Attempt;
using window::testing::expectControls;
using window::testing::ExpectedGame;
using window::testing::expectedGame;
using window::testing::expectNoReport;
using window::testing::expectReportOf;
using window::testing::expectSameAsClean;
using window::testing::expectSameFiles;
using window::testing::FaultCase;
using window::testing::FaultMatrixTest;
using window::testing::PlannedGame;
using window::testing::recordsText;
using window::testing::Scene;
using window::testing::startsWith;
using window::testing::Step;

constexpr std::int32_t OldTotal = 1000;
const std::string OldLog = recordsText({7, 7, 7});

// ---- Activation ----

TEST_F(FaultMatrixTest, ActivationWithTheTotalFileThere) {
  runMatrix("activation, total file there",
            {.prepare = [] { writeBytes("AllSuccess", recordsText({OldTotal})); },
             .act = [this] { openWindow(); },
             .checkClean =
                 [](const Attempt& clean) {
                   EXPECT_EQ(clean.after.label5, composeTotalText(OldTotal));
                   EXPECT_EQ(clean.after.total, OldTotal);
                   EXPECT_EQ(clean.after.bytes("AllSuccess"), recordsText({OldTotal}));
                 },
             .check =
                 [](const FaultCase& fault, const Attempt& clean, const Attempt& run) {
                   // A total file that is there but cannot be opened is reported and left
                   // as it is, never made anew.
                   if (!fault.kind.reason) return expectSameAsClean(clean, run);
                   expectReportOf(fault, run, "AllSuccess");
                   EXPECT_EQ(run.after.label5, "") << "the total is not shown";
                   EXPECT_EQ(run.after.total, 0);
                   EXPECT_EQ(run.after.bytes("AllSuccess"), recordsText({OldTotal}));
                 }});
}

TEST_F(FaultMatrixTest, ActivationWithNoTotalFile) {
  runMatrix("activation, no total file",
            {.prepare = [] {},
             .act = [this] { openWindow(); },
             .checkClean =
                 [](const Attempt& clean) {
                   EXPECT_EQ(clean.after.label5, composeTotalText(0));
                   EXPECT_EQ(clean.after.bytes("AllSuccess"), recordsText({0}));
                 },
             .check =
                 [](const FaultCase& fault, const Attempt& clean, const Attempt& run) {
                   if (!fault.kind.reason) return expectSameAsClean(clean, run);
                   EXPECT_FALSE(run.after.has("AllSuccess")) << "no half-made total file";
                   if (fault.kind.step == Step::Lock) {
                     // Another window's action: the total in memory is shown, and the
                     // file is made at the next chance (the next game here).
                     expectNoReport(run);
                     EXPECT_EQ(run.after.label5, composeTotalText(0));
                     return;
                   }
                   // An open that fails otherwise than for a missing file is reported.
                   expectReportOf(fault, run, "AllSuccess");
                   EXPECT_EQ(run.after.label5, "");
                 }});
}

TEST_F(FaultMatrixTest, ActivationAfterTheTotalFileWentMissing) {
  runMatrix("activation, total file gone while running",
            {.prepare =
                 [this] {
                   writeBytes("AllSuccess", recordsText({OldTotal}));
                   openWindow();
                   std::filesystem::remove("AllSuccess");
                 },
             .act = [this] { reactivateWindow(); },
             .checkClean =
                 [](const Attempt& clean) {
                   // Made anew holding the in-memory total.
                   EXPECT_EQ(clean.after.bytes("AllSuccess"), recordsText({OldTotal}));
                   EXPECT_EQ(clean.after.label5, composeTotalText(OldTotal));
                 },
             .check =
                 [](const FaultCase& fault, const Attempt& clean, const Attempt& run) {
                   if (!fault.kind.reason) return expectSameAsClean(clean, run);
                   // Another window holding the lock keeps the total in memory shown.
                   if (fault.kind.step == Step::Lock)
                     expectNoReport(run);
                   else
                     expectReportOf(fault, run, "AllSuccess");
                   expectControls(run.after, run.before);
                   EXPECT_FALSE(run.after.has("AllSuccess"));
                 }});
}

// ---- Games ----

class GameMatrix : public FaultMatrixTest {
 protected:
  // The file that the game loads holds OldTotal, or is missing and made anew holding 0.
  static std::int32_t loadedTotal(const PlannedGame& planned) {
    return planned.totalFileThere ? OldTotal : 0;
  }

  enum class Part { Load, Log, Save };
  Part partOf(const FaultCase& fault) const {
    // The save is the last replacing of the total file; a load that makes the file anew
    // replaces it too, earlier.
    if (fault.position >= cleanTrace().findLast(Step::CheckReplaceable, "AllSuccess"))
      return Part::Save;
    return fault.file == "Success" ? Part::Log : Part::Load;
  }

  void runGameMatrix(const std::string& name, const PlannedGame& planned) {
    const ExpectedGame expected = expectedGame(planned);
    const std::int32_t stake = game::StakeTable[planned.stakeItem];
    const std::int32_t total = loadedTotal(planned) + stake - expected.outcome.coins;
    runMatrix(
        name,
        {.prepare =
             [this, planned] {
               writeBytes("AllSuccess", recordsText({OldTotal}));
               writeBytes("Success", OldLog);
               openWindow();
               if (!planned.totalFileThere) std::filesystem::remove("AllSuccess");
               form().CheckBox1->setChecked(planned.logging);
               setUpGame(planned.stakeItem, planned.seed, planned.digit);
             },
         .act = [this] { pressEnter(); },
         .checkClean =
             [&](const Attempt& clean) {
               ASSERT_NE(cleanTrace().findLast(Step::CheckReplaceable, "AllSuccess"),
                         window::testing::FileCallTrace::NotFound)
                   << "the save of the total starts by checking its file";
               EXPECT_EQ(clean.after.label2, game::composeOutcomeText(expected.outcome));
               EXPECT_EQ(
                   clean.after.label3,
                   game::composePeakText(expected.outcome, platform::forms::decimalSeparator()));
               EXPECT_EQ(clean.after.label5, composeTotalText(total));
               EXPECT_EQ(clean.after.total, total);
               EXPECT_EQ(clean.after.bytes("AllSuccess"), recordsText({total}));
               EXPECT_TRUE(
                   sameBytes(clean.after.bytes("Success"), planned.logging ? expected.log : OldLog))
                   << "the move log";
               EXPECT_EQ(clean.after.buttonEnabled, planned.logging);
               EXPECT_EQ(clean.after.field, "");
             },
         .check = [&](const FaultCase& fault, const Attempt& clean,
                      const Attempt& run) { checkGame(fault, clean, run, planned, expected); }});
  }

  void checkGame(const FaultCase& fault, const Attempt& clean, const Attempt& run,
                 const PlannedGame& planned, const ExpectedGame& expected) const {
    // A total file that cannot be opened is reported like any failing load, never made
    // anew over the total it holds.
    const Part part = partOf(fault);
    if (!fault.kind.reason) return expectSameAsClean(clean, run);

    // Where the disk or the file-size limit has no room for a new total file, the old one
    // is rewritten in place.
    const bool outOfRoom =
        (fault.kind.reason == platform::FileError::NoRoom ||
         fault.kind.reason == platform::FileError::FileTooLarge) &&
        (fault.kind.step == Step::CreateTemporary || fault.kind.step == Step::Append);
    if (part == Part::Save && outOfRoom) return expectSameAsClean(clean, run);

    Scene want = part == Part::Save ? clean.after : run.before;
    switch (part) {
      case Part::Load:
        expectReportOf(fault, run, "AllSuccess");
        // Set to 0 before loading, once the lock is held.
        if (fault.kind.step != Step::Lock) want.total = 0;
        EXPECT_EQ(run.after.seed, run.before.seed) << "no game was played";
        expectSameFiles(run.after, run.before);
        break;
      case Part::Log: {
        expectReportOf(fault, run, "Success");
        want.total = loadedTotal(planned);
        EXPECT_EQ(run.after.bytes("AllSuccess"), recordsText({loadedTotal(planned)}));
        const std::string log = run.after.bytes("Success");
        if (fault.kind.step == Step::Create)
          EXPECT_TRUE(sameBytes(log, OldLog)) << "the log is left as it was";
        else
          EXPECT_TRUE(startsWith(expected.log, log))
              << "the log holds " << log.size() << " bytes, not the start of the game's";
        break;
      }
      case Part::Save:
        expectReportOf(fault, run, "AllSuccess");
        want.field = run.before.field;  // the field is not emptied
        EXPECT_EQ(run.after.bytes("AllSuccess"), recordsText({loadedTotal(planned)}))
            << "the file keeps the total loaded at the start of the game";
        EXPECT_TRUE(sameBytes(run.after.bytes("Success"), clean.after.bytes("Success")));
        break;
    }
    expectControls(run.after, want);
  }
};

TEST_F(GameMatrix, AGameWithTheLogOff) {
  runGameMatrix(
      "game, log off",
      {.stakeItem = 2, .seed = 17, .digit = '3', .logging = false, .totalFileThere = true});
}

TEST_F(GameMatrix, AGameWhoseTotalFileWentMissing) {
  runGameMatrix(
      "game, total file missing",
      {.stakeItem = 0, .seed = 19, .digit = '5', .logging = false, .totalFileThere = false});
}

// 344610 moves: the log is written out once during the game and once when it closes.
TEST_F(GameMatrix, ALongLoggedGame) {
  runGameMatrix(
      "game, log on",
      {.stakeItem = 0, .seed = 225, .digit = '5', .logging = true, .totalFileThere = true});
}

}  // namespace
