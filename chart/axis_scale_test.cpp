/*
 * Checks scaleFor on a table of ranges: its min, max and step, and that ticks run from min to max
 * in whole steps. It then checks tickLabels on lists of ticks, covering plain numbers, thousands,
 * millions, billions, negatives and decimal commas.
 */
#include "chart/axis_scale.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(AxisScaleTest, RoundsTheRangeOutToStepsOfOneTwoOrFive) {
  struct Case {
    std::int64_t low, high;
    int maxTicks;
    std::int64_t min, max, step;
  };
  // Take 1..9 in 4 ticks: the raw step is 2, giving 0..10, which is 5 steps, too many. So the step
  // grows to 5. For 0..0 the span is widened to 1, and max = min bumps max to 1. The last row goes
  // past 32-bit integers.
  const std::vector<Case> cases = {
      {0, 10, 8, 0, 10, 2},     {0, 10'000'000, 8, 0, 10'000'000, 2'000'000},
      {98, 109, 4, 95, 110, 5}, {1, 9, 4, 0, 10, 5},  // steps of 2 would need five
      {0, 0, 8, 0, 1, 1},       {-5, 2'147'483'647, 8, -500'000'000, 2'500'000'000, 500'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " in " << c.maxTicks);
    const chart::AxisScale scale = chart::scaleFor(c.low, c.high, c.maxTicks);
    EXPECT_EQ(scale.min, c.min);
    EXPECT_EQ(scale.max, c.max);
    EXPECT_EQ(scale.step, c.step);
    const std::vector<std::int64_t> ticks = scale.ticks();
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), c.min);
    EXPECT_EQ(ticks.back(), c.max);
    // Both ends are ticks, hence the +1.
    EXPECT_EQ(ticks.size(), std::size_t((c.max - c.min) / c.step + 1));
  }
}

TEST(AxisScaleTest, LabelsAnAxisInTheUnitOfItsLargestTick) {
  struct Case {
    std::vector<std::int64_t> ticks;
    std::vector<std::string> labels;
  };
  // 2500 and 5000 stay plain because thousands start only at ten thousand. −500'000'000 reads
  // "-0,5 млрд" because the unit follows the largest magnitude, 2.5 billion.
  const std::vector<Case> cases = {
      {{95, 100, 105}, {"95", "100", "105"}},
      {{0, 2500, 5000}, {"0", "2500", "5000"}},
      {{0, 250'000, 500'000}, {"0", "250 тыс.", "500 тыс."}},
      {{-5000, 0, 5000, 10'000}, {"-5 тыс.", "0", "5 тыс.", "10 тыс."}},
      {{0, 1'500'000, 3'000'000}, {"0", "1,5 млн", "3 млн"}},
      {{1'250'000, 10'000'000}, {"1,25 млн", "10 млн"}},
      {{-500'000'000, 2'500'000'000}, {"-0,5 млрд", "2,5 млрд"}},
  };
  for (const Case& c : cases) {
    // Each case is traced by its last label, which is unique in the table.
    SCOPED_TRACE(c.labels.back());
    EXPECT_EQ(chart::tickLabels(c.ticks), c.labels);
  }
}

}  // namespace
