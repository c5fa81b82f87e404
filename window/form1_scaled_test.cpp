// At another pixel density the window and its controls scale in proportion. This program
// runs at twice the density of the design (QT_SCALE_FACTOR=2 on Qt).
#include "window/testing/form1_fixture.h"

namespace {

namespace driver = platform::forms::testing;
using window::testing::Form1Test;

TEST_F(Form1Test, AtTwiceTheDensityTheWindowIsDrawnTwiceAsLarge) {
  openWindow();
  EXPECT_EQ(form().clientSize(), (platform::forms::Size{800, 544}))
      << "sizes stay those of the design";
  const driver::Image image = driver::render(form());
  EXPECT_EQ(image.width, 1600);
  EXPECT_EQ(image.height, 1088);
  EXPECT_DOUBLE_EQ(image.scale, 2.0);
  // The running total's red text lands at twice its designed place.
  const platform::forms::Rect total = form().Label5->bounds();
  int redPixels = 0;
  for (int y = 2 * total.top; y < 2 * (total.bottom() - 1); ++y)
    for (int x = 2 * total.left; x < 2 * (total.right() - 1); ++x) {
      const platform::forms::Color c = image.at(x, y);
      if (c.red > 200 && c.green < 80 && c.blue < 80) ++redPixels;
    }
  EXPECT_GT(redPixels, 200);
}

}  // namespace
