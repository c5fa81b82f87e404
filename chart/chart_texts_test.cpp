/*
 * Checks the chart's texts against the game's own. Each line of the peak and ruin labels must be
 * found, in order, in the window's outcome and peak texts once their padding is collapsed. A full
 * log of an unruined game must say its counts cover only the logged moves. A missing log must be
 * named, while other read failures pass the file layer's message through.
 */
#include "chart/chart_texts.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/texts.h"

namespace {

// The text with every run of spaces made one space, none left before a comma, and the game's
// CR made a newline, so that the chart's labels can be found in the window's texts whatever
// their padding.
std::string collapsed(const std::string& text) {
  std::string result;
  for (const char c : text) {
    const char next = c == game::LineBreak ? '\n' : c;
    // A space is dropped only when the last kept character is a space, so a run of any length
    // becomes one. Then a kept space before a comma is taken back: "10 ," becomes "10,".
    if (next == ' ' && !result.empty() && result.back() == ' ') continue;
    if (next == ',' && !result.empty() && result.back() == ' ') result.pop_back();
    result += next;
  }
  return result;
}

chart::ChartData dataOf(const game::GameOutcome& outcome) {
  chart::ChartData data;
  data.stake = outcome.stake;
  data.moves = outcome.moves;
  data.peak = outcome.peak;
  data.peakMove = outcome.peakMove;
  data.ruined = outcome.ruined;
  return data;
}

// Each line of each mark in the window's texts, in the same order.
TEST(ChartTextsTest, TheMarksSayWhatTheWindowsResultTextsSay) {
  // The first and third games never rise above the stake (peakMove 0), so their peak labels take
  // the not-begun branch.
  const std::vector<game::GameOutcome> games = {
      {.stake = 10, .moves = 10, .coins = 0, .peak = 10, .peakMove = 0, .ruined = true},
      {.stake = 100, .moves = 5234, .coins = 0, .peak = 361, .peakMove = 1710, .ruined = true},
      {.stake = 50, .moves = 3'000'000, .coins = 0, .peak = 50, .peakMove = 0, .ruined = true},
  };
  for (const game::GameOutcome& outcome : games) {
    SCOPED_TRACE(testing::Message() << "stake " << outcome.stake << ", peak " << outcome.peak);
    const chart::ChartData data = dataOf(outcome);
    const std::string windowTexts =
        collapsed(game::composeOutcomeText(outcome) + "\n" + game::composePeakText(outcome, ","));
    for (const std::string& label : {chart::peakLabel(data), chart::ruinLabel(data)}) {
      std::istringstream lines(label);
      std::size_t from = 0;
      for (std::string line; std::getline(lines, line);) {
        // Each search starts where the previous line was found, so the lines must appear in the
        // label's order. A line may still overlap the one before it.
        from = windowTexts.find(line, from);
        ASSERT_NE(from, std::string::npos) << "not in the window in this order: " << line;
      }
    }
  }
}

TEST(ChartTextsTest, AFullLogOfAGameThatWentOnSaysItsPeakIsOnlyTheLoggedOnes) {
  chart::ChartData data;
  data.stake = 100;
  data.moves = 10'000'000;
  data.peak = 3000;
  data.peakMove = 9'000'000;
  EXPECT_NE(chart::chartTitle(data).find("записаны первые 10000000 ходов"), std::string::npos);
  EXPECT_NE(chart::peakLabel(data).find("среди записанных ходов"), std::string::npos);
  // Only ruined changes, so the same full log now counts as whole and both notes of a cut log must
  // be gone.
  data.ruined = true;
  EXPECT_EQ(chart::chartTitle(data).find("записаны"), std::string::npos);
  EXPECT_EQ(chart::peakLabel(data).find("среди записанных"), std::string::npos);
}

TEST(ChartTextsTest, AMissingLogIsToldAsSuch) {
  const platform::InOutError missing("Success", platform::FileOperation::Open,
                                     platform::FileError::NotFound);
  EXPECT_NE(chart::readFailureText(missing).find("нет файла \"Success\""), std::string::npos);
  const platform::InOutError unreadable("Success", platform::FileOperation::Read,
                                        platform::FileError::DeviceError);
  EXPECT_EQ(chart::readFailureText(unreadable), unreadable.what());
}

}  // namespace
