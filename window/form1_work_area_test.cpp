// The window in the work area of its screen at the pixel density the program runs at
// (QT_SCALE_FACTOR on Qt): on screens of 1366 x 768 and 1920 x 1080 device pixels, with and
// without a 32-pixel panel at the top, it stands clear of the panel and within the screen,
// and where the design does not fit it shrinks in proportion, every control and font with it.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "platform/forms/window_fit.h"
#include "window/testing/form1_fixture.h"

namespace {

namespace driver = platform::forms::testing;
using platform::forms::Rect;
using platform::forms::zoomed;

constexpr double Scales[] = {1, 1.25, 1.5, 1.75, 2};

struct ScreenCase {
  const char* name;
  platform::forms::Size screen;     // device pixels
  int panel;                        // device pixels at the top
  bool shrinks[std::size(Scales)];  // at each of Scales

  friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
};

class WorkArea : public window::testing::Form1Test, public testing::WithParamInterface<ScreenCase> {
 protected:
  double scale() { return driver::deviceScale(form()); }
  int scaleIndex() {
    for (std::size_t i = 0; i < std::size(Scales); ++i)
      if (Scales[i] == scale()) return static_cast<int>(i);
    ADD_FAILURE() << "no row for scale " << scale();
    return 0;
  }
  // The screen's work area in the toolkit's pixels, as the toolkit gives it from the window
  // system's device pixels.
  Rect workArea(const ScreenCase& c) {
    const Rect whole{0, 0, static_cast<int>(std::lround(c.screen.width / scale())),
                     static_cast<int>(std::lround(c.screen.height / scale()))};
    const int panel = static_cast<int>(std::lround(c.panel / scale()));
    const Rect available{0, panel, whole.width, whole.height - panel};
    return platform::forms::workAreaOf(available, whole, scale());
  }
  std::string device(const Rect& r) {
    auto d = [&](int v) { return std::to_string(std::lround(v * scale())); };
    return d(r.width) + "x" + d(r.height) + " at " + d(r.left) + "," + d(r.top);
  }
};

TEST_P(WorkArea, TheWindowStandsInTheWorkAreaAndShrinksOnlyWhereItMust) {
  const ScreenCase& c = GetParam();
  openWindow();
  form().fitInto(workArea(c));
  const double zoom = form().zoom();
  const Rect client = driver::clientOnScreen(form());
  const Rect frame = driver::frameOnScreen(form());
  std::cout << "[ fit      ] scale " << scale() << ", " << c.name << ": client " << device(client)
            << " device pixels, zoom " << zoom << "\n";

  EXPECT_EQ(zoom < 1, c.shrinks[scaleIndex()]) << "zoom " << zoom;
  // In device pixels: the client area within the screen and below the panel; the title bar
  // too, where the window system draws a frame (beyond the area only its border may stand).
  const double s = scale();
  EXPECT_GE(client.left * s, 0);
  EXPECT_GE(client.top * s, c.panel);
  EXPECT_LE(client.right() * s, c.screen.width);
  EXPECT_LE(client.bottom() * s, c.screen.height);
  const int border = client.left - frame.left;
  EXPECT_GE((frame.top + border) * s, c.panel - 0.5) << "the title bar under the panel";
  if (zoom < 1) {
    // As large as fits: one pixel more and it would leave the work area.
    const Rect area = workArea(c);
    EXPECT_TRUE(client.right() >= area.right() - 1 || client.bottom() >= area.bottom() - 1)
        << "the client area could be larger";
    EXPECT_NEAR(double(client.width) / client.height, 800.0 / 544, 0.01) << "the shape";
  } else {
    EXPECT_EQ(form().clientSize(), (platform::forms::Size{800, 544}));
  }
  // Every control, font and gap together.
  EXPECT_EQ(form().RadioGroup1->bounds(), zoomed(Rect{504, 112, 185, 105}, zoom));
  EXPECT_EQ(form().Label4->bounds(), zoomed(Rect{16, 8, 745, 97}, zoom));
  EXPECT_EQ(driver::drawnPixelHeight(*form().Edit1), static_cast<int>(std::floor(27 * zoom)));
  EXPECT_EQ(driver::drawnPixelHeight(form()), static_cast<int>(std::floor(19 * zoom)));
  const Rect firstRow = form().RadioGroup1->itemBounds(0);
  for (int i = 1; i < form().RadioGroup1->itemCount(); ++i) {
    const Rect row = form().RadioGroup1->itemBounds(i);
    EXPECT_EQ(row.width, firstRow.width) << "row " << i;
    EXPECT_EQ(row.height, firstRow.height) << "row " << i;
    EXPECT_EQ(row.left, firstRow.left) << "row " << i;
    EXPECT_EQ(row.top, firstRow.top + i * firstRow.height) << "row " << i;
  }
  // The switch's caption keeps the two lines it was designed in, which its box holds.
  const std::string switchLines = driver::shownText(*form().CheckBox1);
  EXPECT_EQ(std::count(switchLines.begin(), switchLines.end(), '\n'), 1) << switchLines;
  // A label that sizes itself holds its whole text at every zoom.
  const Rect total = form().Label5->bounds();
  EXPECT_EQ((platform::forms::Size{total.width, total.height}),
            driver::naturalSize(*form().Label5));
  const Rect rules = form().Label4->bounds();
  EXPECT_TRUE(client.contains(
      Rect{client.left + rules.left, client.top + rules.top, rules.width, rules.height}));

  if (c.panel > 0 && c.screen.width == 1366) {
    const std::string path = std::string(GAME110_RENDER_DIRECTORY) + "/window-1366x768-panel-" +
                             std::to_string(scale()).substr(0, 4) + "x.png";
    EXPECT_TRUE(driver::savePng(driver::render(form()), path)) << path;
  }
}

// Which screens leave the design no room: 544 rows of the client area, its title bar and
// the panel against the height the scale leaves.
INSTANTIATE_TEST_SUITE_P(
    Screens, WorkArea,
    testing::Values(
        ScreenCase{"1366x768", {1366, 768}, 0, {false, false, true, true, true}},
        ScreenCase{"1366x768_panel32", {1366, 768}, 32, {false, false, true, true, true}},
        ScreenCase{"1920x1080", {1920, 1080}, 0, {false, false, false, false, true}},
        ScreenCase{"1920x1080_panel32", {1920, 1080}, 32, {false, false, false, false, true}}),
    [](const auto& info) { return info.param.name; });

// Shown, the window fits the screen it opens on, here 1366 x 768 with no panel, as when it
// is fitted into that area by hand.
using WorkAreaShown = window::testing::Form1Test;

TEST_F(WorkAreaShown, TheShownWindowFitsItsOwnScreen) {
  openWindow();
  const Rect shown = driver::clientOnScreen(form());
  const double zoom = form().zoom();
  const driver::ScreenArea screen = driver::screenOf(form());
  ASSERT_GT(screen.whole.width, 0) << "no screen";
  EXPECT_TRUE(screen.whole.contains(shown))
      << "client " << shown.left << "," << shown.top << " " << shown.width << "x" << shown.height;
  EXPECT_EQ(zoom < 1, driver::deviceScale(form()) >= 1.5);
  form().fitInto(screen.workArea);
  EXPECT_EQ(driver::clientOnScreen(form()), shown);
  EXPECT_EQ(form().zoom(), zoom);
}

}  // namespace
