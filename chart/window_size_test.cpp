/*
 * Checks openingSize on common screens, scales and panels, and at the edge where nine tenths of a
 * side just meets the wanted size.
 */
#include "chart/window_size.h"

#include <gtest/gtest.h>

namespace {

using chart::Extent;

TEST(OpeningSizeTest, TheWantedSizeWhereItFitsElseNineTenthsOfTheScreen) {
  struct Case {
    const char* screen;
    Extent available;  // device-independent pixels, panels taken off
    Extent opened;
  };
  // 768 * 9 / 10 is 691.2, truncated to 691; 1334 and 778 give exactly 1200 and 700, and one pixel
  // less gives 1199 and 699; a zero screen keeps the wanted size.
  const Case cases[] = {
      {"1920x1080 with a panel", {1920, 1053}, {1200, 700}},
      {"1366x768, no panel", {1366, 768}, {1200, 691}},
      {"1366x768 with a panel of 40", {1366, 728}, {1200, 655}},
      {"1366x768 at scale 1.5", {910, 512}, {819, 460}},
      {"1366x768 at scale 1.5 with a panel", {910, 485}, {819, 436}},
      {"1280x800 at scale 2", {640, 400}, {576, 360}},
      {"exactly the size at nine tenths", {1334, 778}, {1200, 700}},
      {"one pixel short", {1333, 777}, {1199, 699}},
      {"no screen known", {0, 0}, {1200, 700}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chart::openingSize(c.available, chart::WantedWindowSize), c.opened) << c.screen;
}

}  // namespace
