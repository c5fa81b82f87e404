/*
 * Checks the text builders against exact expected strings. It covers ratio formatting under both
 * separators, integer rendering at the int32 extremes, both outcome branches, both peak branches
 * and the sign split of the total. The parameterized suites take RatioCase and TotalCase rows,
 * each holding the input and its full expected text. In the expected strings, "\r" stands where
 * the builders put LineBreak.
 */
#include "game/texts.h"

#include <gtest/gtest.h>

namespace {

using game::GameOutcome;

// comma and point are what ratioText should return for "," and "." respectively. Their digits are
// the same and only the separator differs.
struct RatioCase {
  std::int32_t peak;
  std::int32_t stake;
  const char* comma;
  const char* point;
};

class RatioText : public testing::TestWithParam<RatioCase> {};

TEST_P(RatioText, GeneralFormatWith15SignificantDigits) {
  const RatioCase& c = GetParam();
  EXPECT_EQ(game::ratioText(c.peak, c.stake, ","), c.comma);
  EXPECT_EQ(game::ratioText(c.peak, c.stake, "."), c.point);
}

// The rows cover an exact half (15/10) and whole quotients printed without a point (200/100,
// 20/10). They also cover a repeating fraction cut at 15 significant digits (31/30) and large
// peaks up to INT32_MAX / 10, whose digits still fit in 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatioText,
    testing::Values(RatioCase{15, 10, "1,5", "1.5"}, RatioCase{200, 100, "2", "2"},
                    RatioCase{31, 30, "1,03333333333333", "1.03333333333333"},
                    RatioCase{270526, 100, "2705,26", "2705.26"},
                    RatioCase{191296, 100, "1912,96", "1912.96"}, RatioCase{20, 10, "2", "2"},
                    RatioCase{1999999999, 30, "66666666,6333333", "66666666.6333333"},
                    RatioCase{2147483647, 10, "214748364,7", "214748364.7"}));

TEST(IntText, PlainDecimalAcrossTheRange) {
  EXPECT_EQ(game::intText(0), "0");
  EXPECT_EQ(game::intText(-25), "-25");
  EXPECT_EQ(game::intText(2000000000), "2000000000");
  // INT32_MIN shows the sign and all ten digits come through the int64 parameter.
  EXPECT_EQ(game::intText(INT32_MIN), "-2147483648");
}

TEST(OutcomeText, RuinedGame) {
  GameOutcome outcome{
      .stake = 10, .moves = 10, .coins = 0, .peak = 10, .peakMove = 0, .ruined = true};
  EXPECT_EQ(game::composeOutcomeText(outcome),
            "Вы проиграли все свои 10 монет\rЧисло сделанных ходов равно:  10");
}

// These values match the third KnownGames entry (seed 77), a game that reached the move limit
// without ruin. So the coins line must appear.
TEST(OutcomeText, GameThatReachedTheMoveLimit) {
  GameOutcome outcome{.stake = 100,
                      .moves = 2000000000,
                      .coins = 147250,
                      .peak = 270526,
                      .peakMove = 916882894,
                      .ruined = false};
  EXPECT_EQ(game::composeOutcomeText(outcome),
            "Удивительно! Вы не проиграли свои 100 монет до конца игры!\r"
            "Число сделанных ходов равно:  2000000000\r"
            "Число ваших монет в конце игры:  147250");
}

// peakMove 0 selects the failure branch. It has no ratio, so both separators must give the same
// text, and the gain line shows 10 minus 10, that is 0.
TEST(PeakText, CoinsNeverRoseAboveTheStake) {
  GameOutcome outcome{
      .stake = 10, .moves = 10, .coins = 0, .peak = 10, .peakMove = 0, .ruined = true};
  const std::string expected =
      "Вы имели  10 монет, \r"
      "когда число сделанных ходов было равно:  0\r"
      "Вы имели полную неудачу в этой игре.\r"
      "Лучше было вообще не начинать эту игру, не делать ни одного хода.\r"
      "\r"
      "Ваш максимальный выигрыш в этой игре равен:  0";
  EXPECT_EQ(game::composePeakText(outcome, ","), expected);
  EXPECT_EQ(game::composePeakText(outcome, "."), expected);
}

// peakMove 6 selects the best-moment branch. The gain of 15 minus 10, that is 5, appears twice,
// and the ratio 15/10 ends the text as "1,5" or "1.5".
TEST(PeakText, BestMomentUnderBothSeparators) {
  GameOutcome outcome{
      .stake = 10, .moves = 12, .coins = 0, .peak = 15, .peakMove = 6, .ruined = true};
  const std::string head =
      "У вас было максимальное количество монет:  15   ,\r"
      "когда число сделанных ходов было равно:     6\r"
      "\r"
      "Именно тогда вам надо было окончить игру!\r"
      "Именно тогда вы могли получить максимальный выигрыш:    5\r"
      "\r"
      "Ваш максимальный выигрыш в этой игре:   5\r"
      "Ваше первоначальное количество монет возросло бы при этом в  ";
  EXPECT_EQ(game::composePeakText(outcome, ","), head + "1,5  раз");
  EXPECT_EQ(game::composePeakText(outcome, "."), head + "1.5  раз");
}

struct TotalCase {
  std::int32_t total;
  const char* text;
};

class TotalText : public testing::TestWithParam<TotalCase> {};

TEST_P(TotalText, LossOrWin) {
  EXPECT_EQ(game::composeTotalText(GetParam().total), GetParam().text);
}

// 0 counts as a loss. INT32_MIN checks the 64-bit negation, which yields 2147483648, a value that
// int32 cannot hold.
INSTANTIATE_TEST_SUITE_P(Cases, TotalText,
                         testing::Values(TotalCase{0, "Вы проиграли всего: 0"},
                                         TotalCase{130, "Вы проиграли всего: 130"},
                                         TotalCase{-25, "Ваш выигрыш: 25"},
                                         TotalCase{INT32_MAX, "Вы проиграли всего: 2147483647"},
                                         TotalCase{INT32_MIN, "Ваш выигрыш: 2147483648"}));

}  // namespace
