// At another pixel density the window and its controls scale in proportion. This program
// runs at twice the density of the design (QT_SCALE_FACTOR=2).
#include <QImage>
#include <QPixmap>

#include "window/testing/form1_fixture.h"

namespace {

using window::testing::Form1Test;

TEST_F(Form1Test, AtTwiceTheDensityTheWindowIsDrawnTwiceAsLarge) {
  openWindow();
  EXPECT_EQ(form().size(), QSize(800, 544)) << "sizes stay those of the design";
  const QImage image = form().grab().toImage();
  EXPECT_EQ(image.size(), QSize(1600, 1088));
  EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2.0);
  // The running total's red text lands at twice its designed place.
  const QRect total = form().Label5->geometry();
  int redPixels = 0;
  for (int y = 2 * total.top(); y < 2 * total.bottom(); ++y)
    for (int x = 2 * total.left(); x < 2 * total.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++redPixels;
    }
  EXPECT_GT(redPixels, 200);
}

}  // namespace
