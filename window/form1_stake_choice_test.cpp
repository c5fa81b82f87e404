// The stake choice as the player meets it at the pixel density the program runs at: its
// rows, what each row draws, and which stake a click on any part of a row selects. The same
// tests run at scale factors 1, 1.25, 1.5, 1.75 and 2 (QT_SCALE_FACTOR on Qt), and once on a
// virtual X server, where the clicks go through the server as a mouse's do.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "window/testing/form1_fixture.h"

namespace {

namespace driver = platform::forms::testing;
using platform::forms::Rect;

// Darker than this is ink: the captions and the selected circle's dot, not the frame's or
// the circles' grey lines.
constexpr int InkGrey = 110;

// Whether the point (x, y), in pixels of design and fractions of them, lies within r or on
// its edges.
bool within(const Rect& r, double x, double y) {
  return x >= r.left && x <= r.right() && y >= r.top && y <= r.bottom();
}

class StakeChoice : public window::testing::Form1Test {
 protected:
  void SetUp() override {
    openWindow();
    scale_ = driver::render(form()).scale;
  }

  platform::forms::TRadioGroup& group() { return *form().RadioGroup1; }
  Rect row(int item) { return group().itemBounds(item); }
  double scale() const { return scale_; }
  const std::string& rowText(int item) { return group().items()[item]; }

  // The group's picture, one pixel per device pixel, and whether a pixel of it is ink.
  driver::Image picture() { return driver::render(group()); }
  static bool isInk(const driver::Image& image, int x, int y) { return image.grey(x, y) < InkGrey; }

  // The height in device pixels of the ink of item's caption drawn with its font on a
  // picture of its own, where nothing can cut it.
  int inkHeightDrawnAlone(int item) {
    const driver::Image alone = driver::renderText(group().font(), rowText(item), scale());
    int top = alone.height;
    int bottom = -1;
    for (int y = 0; y < alone.height; ++y)
      for (int x = 0; x < alone.width; ++x)
        if (isInk(alone, x, y)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom - top + 1;
  }

  // Clicks the window at point of the group's coordinates, as the player's mouse would:
  // the window system finds the control under it.
  void clickAt(platform::forms::Point point) {
    const Rect bounds = group().bounds();
    driver::clickOnForm(form(), {bounds.left + point.x, bounds.top + point.y});
  }

 private:
  double scale_ = 1;
};

TEST_F(StakeChoice, SixRowsShareTheBoxEvenlyBelowTheCaptionWithoutOverlap) {
  const Rect frame = group().frameBounds();
  // Within the frame's etched lines.
  const Rect inside{frame.left + 2, frame.top + 2, frame.width - 4, frame.height - 4};
  const Rect caption = group().captionBounds();
  EXPECT_EQ(group().bounds().width, 185) << "the group keeps its designed size";
  EXPECT_EQ(group().bounds().height, 105);
  ASSERT_EQ(group().itemCount(), 6);
  std::cout << "[ rows     ] scale " << scale() << ": caption " << caption.left << ","
            << caption.top << " " << caption.width << "x" << caption.height
            << ", frame top line at " << frame.top << "\n";
  for (int i = 0; i < 6; ++i) {
    const Rect r = row(i);
    std::cout << "[ rows     ] row " << i << " \"" << rowText(i) << "\": " << r.left << "," << r.top
              << " " << r.width << "x" << r.height << ", device pixels y " << r.top * scale()
              << " to " << r.bottom() * scale() << "\n";
    EXPECT_TRUE(inside.contains(r)) << "row " << i << " inside the box";
    EXPECT_GE(r.top, caption.bottom()) << "row " << i << " below the caption";
    EXPECT_GE(r.height * scale(), inkHeightDrawnAlone(i) - 1)
        << "row " << i << " holds its caption's ink";
    for (int j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(row(j))) << "rows " << j << ", " << i;
    if (i > 0) {
      EXPECT_EQ(r.top, row(i - 1).bottom()) << "one column, top to bottom";
      EXPECT_LE(std::abs(r.height - row(0).height), 1) << "the height is shared evenly";
    }
  }
}

TEST_F(StakeChoice, TheCaptionStandsOnTheFramesTopLine) {
  const driver::Image image = picture();
  const Rect caption = group().captionBounds();
  // The caption's ink, and the frame's top line right of it, in device pixels.
  int inkTop = image.height;
  int inkBottom = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (isInk(image, x, y) && image.designX(x) < caption.right() &&
          image.designY(y) < caption.bottom() + 1) {
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
  const int column = static_cast<int>((caption.right() - 1 + group().bounds().width) / 2 * scale());
  const int face = image.grey(column, 0);
  int line = 0;
  while (line < image.height && image.grey(column, line) > face - 40) ++line;
  EXPECT_LT(inkTop, line) << "the caption's ink starts above the frame's top line";
  EXPECT_GT(inkBottom, line) << "and ends below it";
}

TEST_F(StakeChoice, EachRowDrawsItsCaptionWholeAndNothingIsDrawnOutsideTheRows) {
  const driver::Image image = picture();
  const Rect ink = group().captionBounds();
  const Rect caption{ink.left - 1, ink.top - 1, ink.width + 2, ink.height + 2};
  std::vector<int> inkTop(6, image.height);
  std::vector<int> inkBottom(6, -1);
  int strayInk = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (!isInk(image, x, y)) continue;
      const double atX = image.designX(x);
      const double atY = image.designY(y);
      int inRow = -1;
      for (int i = 0; i < 6; ++i)
        if (within(row(i), atX, atY)) inRow = i;
      if (inRow >= 0) {
        inkTop[inRow] = std::min(inkTop[inRow], y);
        inkBottom[inRow] = std::max(inkBottom[inRow], y);
      } else if (!within(caption, atX, atY)) {
        ++strayInk;
      }
    }
  EXPECT_EQ(strayInk, 0) << "ink outside the rows and the caption";
  for (int i = 0; i < 6; ++i) {
    // A caption cut by its row would show less than its full height.
    EXPECT_GE(inkBottom[i] - inkTop[i] + 1, inkHeightDrawnAlone(i) - 1)
        << "row " << i << " shows \"" << rowText(i) << "\" whole";
  }
}

// The circles as the player sees them, in device pixels: all at one x, a step apart that
// varies by no more than a pixel (the rounding of a fractional scale).
TEST_F(StakeChoice, TheCirclesStandInOneColumnInEqualSteps) {
  const driver::Image image = picture();
  const int face = image.grey(image.width - 3, image.height / 2);
  std::vector<int> left;
  std::vector<int> top;
  for (int i = 0; i < 6; ++i) {
    const Rect r = row(i);
    int circleLeft = image.width;
    int circleTop = image.height;
    // The circle stands at the row's left end, no wider than the row is high.
    for (int y = int(r.top * scale()); y < int(r.bottom() * scale()); ++y)
      for (int x = int(r.left * scale()); x < int((r.left + r.height) * scale()); ++x)
        if (std::abs(image.grey(x, y) - face) > 40) {
          circleLeft = std::min(circleLeft, x);
          circleTop = std::min(circleTop, y);
        }
    left.push_back(circleLeft);
    top.push_back(circleTop);
  }
  std::string shown;
  for (int i = 0; i < 6; ++i) shown += " " + std::to_string(left[i]) + "," + std::to_string(top[i]);
  std::cout << "[ circles  ] scale " << scale() << ", device pixels (left,top):" << shown << "\n";
  // The rows share one x, so only a difference between the rows can move a circle.
  EXPECT_EQ(*std::max_element(left.begin(), left.end()),
            *std::min_element(left.begin(), left.end()))
      << "the circles' left edges:" << shown;
  std::vector<int> steps;
  for (int i = 1; i < 6; ++i) steps.push_back(top[i] - top[i - 1]);
  EXPECT_LE(
      *std::max_element(steps.begin(), steps.end()) - *std::min_element(steps.begin(), steps.end()),
      1)
      << "the steps between the circles' tops:" << shown;
}

TEST_F(StakeChoice, AClickAnywhereOnARowSelectsThatRowAndNoOther) {
  int clicks = 0;
  const auto handler = group().onClick;
  group().onClick = [&] {
    ++clicks;
    handler();
  };
  for (int i = 0; i < 6; ++i) {
    const Rect r = row(i);
    std::string selected;
    // On the circle, on the caption, and on the row's empty end right of the caption.
    const std::pair<const char*, int> columns[] = {
        {"circle", r.left + 5}, {"caption", r.left + 40}, {"end", r.right() - 1}};
    for (const auto& [where, x] : columns) {
      selected += std::string(" ") + where;
      for (const int y : {r.top, r.top + r.height / 2, r.bottom() - 1}) {
        group().setItemIndex((i + 3) % 6);
        const int clicksBefore = clicks;
        clickAt({x, y});
        for (int wait = 0; wait < 100 && clicks == clicksBefore; ++wait)
          driver::processEventsFor(10);
        EXPECT_EQ(group().itemIndex(), i) << "a click at " << x << "," << y << " on row " << i;
        EXPECT_EQ(clicks, clicksBefore + 1);
        selected += " " + std::to_string(group().itemIndex());
      }
    }
    std::cout << "[ clicks   ] " << driver::windowSystemName() << " scale " << scale() << ", row "
              << i << " (y " << r.top << " to " << r.bottom() - 1
              << "), its top, middle and bottom select:" << selected << "\n";
  }
}

TEST_F(StakeChoice, TheWindowRendersAtThisScale) {
  const driver::Image image = driver::render(form());
  EXPECT_EQ(image.width, static_cast<int>(800 * scale()));
  EXPECT_EQ(image.height, static_cast<int>(544 * scale()));
  const std::string path = std::string(GAME110_RENDER_DIRECTORY) + "/window-" +
                           driver::windowSystemName() + "-" + std::to_string(scale()).substr(0, 4) +
                           "x.png";
  EXPECT_TRUE(driver::savePng(image, path)) << path;
}

}  // namespace
