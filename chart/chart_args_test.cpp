#include "chart/chart_args.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using chart::ChartArgs;

TEST(ChartArgsTest, TakesTheWindowOrAPictureOfAGivenSize) {
  struct Case {
    std::vector<std::string> args;
    ChartArgs parsed;
  };
  const std::vector<Case> cases = {
      {{}, {}},
      {{"--png", "docs/chart.png"}, {"docs/chart.png", 1200, 700}},
      {{"--size", "800x600", "--png", "a.png"}, {"a.png", 800, 600}},
      {{"--png", "a.png", "--size", "200x8000"}, {"a.png", 200, 8000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(chart::parseChartArgs(c.args), c.parsed);
  }
}

TEST(ChartArgsTest, RejectsWhatItCannotDraw) {
  const std::vector<std::vector<std::string>> cases = {
      {"--png"},
      {"--png", ""},
      {"--window"},
      {"a.png"},
      {"--png", "a.png", "--png", "b.png"},
      {"--size", "800x600"},
      {"--png", "a.png", "--size", "800"},
      {"--png", "a.png", "--size", "800x"},
      {"--png", "a.png", "--size", "199x600"},
      {"--png", "a.png", "--size", "800x8001"},
      {"--png", "a.png", "--size", "800x600x2"},
      {"--png", "a.png", "--size", "-800x600"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    EXPECT_THROW(chart::parseChartArgs(args), chart::ArgsError);
  }
}

}  // namespace
