/*
 * Runs tables of GivenChartOptions through chartArgsFrom. Accepted cases are compared whole
 * against ChartArgs, whose defaults are 1200x700. Rejected cases must throw ArgsError, and shown
 * prints all three lists for the trace.
 */
#include "chart/chart_args.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using chart::ChartArgs;
using chart::GivenChartOptions;

std::string shown(const GivenChartOptions& given) {
  return "png " + testing::PrintToString(given.png) + ", size " +
         testing::PrintToString(given.size) + ", others " + testing::PrintToString(given.arguments);
}

TEST(ChartArgsTest, TakesTheWindowOrAPictureOfAGivenSize) {
  struct Case {
    GivenChartOptions given;
    ChartArgs parsed;
  };
  // 200x8000 checks that both bounds are inclusive.
  const std::vector<Case> cases = {
      {{}, {}},
      {{.png = {"docs/chart.png"}}, {"docs/chart.png", 1200, 700}},
      {{.png = {"a.png"}, .size = {"800x600"}}, {"a.png", 800, 600}},
      {{.png = {"a.png"}, .size = {"200x8000"}}, {"a.png", 200, 8000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.given));
    EXPECT_EQ(chart::chartArgsFrom(c.given), c.parsed);
  }
}

TEST(ChartArgsTest, RejectsWhatItCannotDraw) {
  // 199 and 8001 lie one past each bound, "800x" has an empty height, and "-800x600" has a
  // negative width.
  const std::vector<GivenChartOptions> cases = {
      {.png = {""}},
      {.arguments = {"a.png"}},
      {.png = {"a.png"}, .arguments = {"b.png"}},
      {.png = {"a.png", "b.png"}},
      {.size = {"800x600"}},
      {.png = {"a.png"}, .size = {"800x600", "800x600"}},
      {.png = {"a.png"}, .size = {"800"}},
      {.png = {"a.png"}, .size = {"800x"}},
      {.png = {"a.png"}, .size = {"199x600"}},
      {.png = {"a.png"}, .size = {"800x8001"}},
      {.png = {"a.png"}, .size = {"800x600x2"}},
      {.png = {"a.png"}, .size = {"-800x600"}},
  };
  for (const GivenChartOptions& given : cases) {
    SCOPED_TRACE(shown(given));
    EXPECT_THROW(chart::chartArgsFrom(given), chart::ArgsError);
  }
}

}  // namespace
