// The window in the work area of its screen at the pixel density the program runs at
// (QT_SCALE_FACTOR): on screens of 1366 x 768 and 1920 x 1080 device pixels, with and without
// a 32-pixel panel at the top, it stands clear of the panel and within the screen, and where
// the design does not fit it shrinks in proportion, every control and font with it.
#include <cmath>
#include <iostream>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>

#include "platform/forms/window_fit.h"
#include "window/testing/form1_fixture.h"

namespace {

constexpr double Scales[] = {1, 1.25, 1.5, 1.75, 2};

struct ScreenCase {
  const char* name;
  QSize screen;                     // device pixels
  int panel;                        // device pixels at the top
  bool shrinks[std::size(Scales)];  // at each of Scales

  friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
};

class WorkArea : public window::testing::Form1Test, public testing::WithParamInterface<ScreenCase> {
 protected:
  double scale() { return form().devicePixelRatioF(); }
  int scaleIndex() {
    for (std::size_t i = 0; i < std::size(Scales); ++i)
      if (Scales[i] == scale()) return static_cast<int>(i);
    ADD_FAILURE() << "no row for scale " << scale();
    return 0;
  }
  // The screen's work area in the toolkit's pixels, as the toolkit gives it from the window
  // system's device pixels.
  QRect workArea(const ScreenCase& c) {
    const QRect whole(0, 0, std::lround(c.screen.width() / scale()),
                      std::lround(c.screen.height() / scale()));
    QRect available = whole;
    available.setTop(static_cast<int>(std::lround(c.panel / scale())));
    return platform::forms::workAreaOf(available, whole, scale());
  }
  std::string device(const QRect& r) {
    auto d = [&](int v) { return std::to_string(std::lround(v * scale())); };
    return d(r.width()) + "x" + d(r.height()) + " at " + d(r.x()) + "," + d(r.y());
  }
};

TEST_P(WorkArea, TheWindowStandsInTheWorkAreaAndShrinksOnlyWhereItMust) {
  const ScreenCase& c = GetParam();
  openWindow();
  form().fitInto(workArea(c));
  const double zoom = form().zoom();
  const QRect client = form().geometry();
  const QRect frame = form().frameGeometry();
  std::cout << "[ fit      ] scale " << scale() << ", " << c.name << ": client " << device(client)
            << " device pixels, zoom " << zoom << "\n";

  EXPECT_EQ(zoom < 1, c.shrinks[scaleIndex()]) << "zoom " << zoom;
  // In device pixels: the client area within the screen and below the panel; the title bar
  // too, where the window system draws a frame (beyond the area only its border may stand).
  const double s = scale();
  EXPECT_GE(client.left() * s, 0);
  EXPECT_GE(client.top() * s, c.panel);
  EXPECT_LE((client.right() + 1) * s, c.screen.width());
  EXPECT_LE((client.bottom() + 1) * s, c.screen.height());
  const int border = client.left() - frame.left();
  EXPECT_GE((frame.top() + border) * s, c.panel - 0.5) << "the title bar under the panel";
  if (zoom < 1) {
    // As large as fits: one pixel more and it would leave the work area.
    const QRect area = workArea(c);
    EXPECT_TRUE(client.right() >= area.right() - 1 || client.bottom() >= area.bottom() - 1)
        << "the client area could be larger";
    EXPECT_NEAR(double(client.width()) / client.height(), 800.0 / 544, 0.01) << "the shape";
  } else {
    EXPECT_EQ(client.size(), QSize(800, 544));
  }
  // Every control, font and gap together.
  EXPECT_EQ(form().RadioGroup1->geometry(),
            platform::forms::zoomed(QRect(504, 112, 185, 105), zoom));
  EXPECT_EQ(form().Label4->geometry(), platform::forms::zoomed(QRect(16, 8, 745, 97), zoom));
  EXPECT_EQ(form().Edit1->font().pixelSize(), static_cast<int>(std::floor(27 * zoom)));
  EXPECT_EQ(form().font().pixelSize(), static_cast<int>(std::floor(19 * zoom)));
  const QRect firstRow = form().RadioGroup1->item(0)->geometry();
  for (int i = 1; i < form().RadioGroup1->itemCount(); ++i) {
    const QRect row = form().RadioGroup1->item(i)->geometry();
    EXPECT_EQ(row.size(), firstRow.size()) << "row " << i;
    EXPECT_EQ(row.left(), firstRow.left()) << "row " << i;
    EXPECT_EQ(row.top(), firstRow.top() + i * firstRow.height()) << "row " << i;
  }
  // The switch's caption keeps the two lines it was designed in, which its box holds.
  EXPECT_EQ(form().CheckBox1->text().count(u'\n'), 1) << form().CheckBox1->text().toStdString();
  // A label that sizes itself holds its whole text at every zoom.
  EXPECT_EQ(form().Label5->size(), form().Label5->sizeHint());
  EXPECT_TRUE(client.contains(form().Label4->geometry().translated(client.topLeft())));

  if (c.panel > 0 && c.screen.width() == 1366) {
    const std::string path = std::string(GAME110_RENDER_DIRECTORY) + "/window-1366x768-panel-" +
                             std::to_string(scale()).substr(0, 4) + "x.png";
    EXPECT_TRUE(form().grab().toImage().save(QString::fromStdString(path))) << path;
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
  const QRect shown = form().geometry();
  const double zoom = form().zoom();
  ASSERT_NE(form().screen(), nullptr);
  const QRect screen = form().screen()->geometry();
  EXPECT_TRUE(screen.contains(shown)) << "client " << shown.x() << "," << shown.y() << " "
                                      << shown.width() << "x" << shown.height();
  EXPECT_EQ(zoom < 1, form().devicePixelRatioF() >= 1.5);
  form().fitInto(platform::forms::workAreaOf(*form().screen()));
  EXPECT_EQ(form().geometry(), shown);
  EXPECT_EQ(form().zoom(), zoom);
}

}  // namespace
