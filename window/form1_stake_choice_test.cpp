// The stake choice as the player meets it at the pixel density the program runs at: its
// rows, what each row draws, and which stake a click on any part of a row selects. The same
// tests run at scale factors 1, 1.25, 1.5, 1.75 and 2 (QT_SCALE_FACTOR), and once on a virtual X
// server, where the clicks go through the server as a mouse's do.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QtTest/QTest>

#include "platform/forms/testing/message_box_closer.h"
#include "window/testing/form1_fixture.h"

namespace {

using platform::forms::testing::processEventsFor;

// Darker than this is ink: the captions and the selected circle's dot, not the frame's or
// the circles' grey lines.
constexpr int InkGrey = 110;

class StakeChoice : public window::testing::Form1Test {
 protected:
  void SetUp() override { openWindow(); }

  platform::forms::TRadioGroup& group() { return *form().RadioGroup1; }
  QRect row(int item) { return group().item(item)->geometry(); }
  double scale() { return form().devicePixelRatioF(); }
  std::string rowText(int item) { return group().item(item)->text().toStdString(); }

  // The group's picture, one pixel per device pixel, and whether a pixel of it is ink.
  QImage picture() { return group().grab().toImage(); }
  static bool isInk(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < InkGrey;
  }
  // The point of the group's own coordinates at the centre of device pixel (x, y).
  QPointF logical(int x, int y) { return QPointF(x + 0.5, y + 0.5) / scale(); }

  // The height in device pixels of the ink of item's caption drawn with its font on a
  // picture of its own, where nothing can cut it.
  int inkHeightDrawnAlone(int item) {
    const QRadioButton& button = *group().item(item);
    const int height = 4 * button.fontMetrics().height();
    QImage alone(QSize(2 * button.width(), height) * scale(), QImage::Format_RGB32);
    alone.setDevicePixelRatio(scale());
    alone.fill(Qt::white);
    QPainter painter(&alone);
    painter.setFont(button.font());
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, height / 2), button.text());
    painter.end();
    int top = alone.height();
    int bottom = -1;
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x)
        if (isInk(alone, x, y)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom - top + 1;
  }

  // Clicks the window at point of the group's coordinates, as the player's mouse would:
  // the toolkit finds the control under it. On an X server the click goes through the server.
  void clickAt(QPoint point) {
    const QPoint inWindow = group().mapTo(&form(), point);
    if (QGuiApplication::platformName() != "xcb") {
      QTest::mouseClick(form().windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
      return;
    }
    const QPoint onScreen = (form().mapToGlobal(inWindow) * scale());
    const std::string command = "xdotool mousemove --sync " + std::to_string(onScreen.x()) + " " +
                                std::to_string(onScreen.y()) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
};

TEST_F(StakeChoice, SixRowsShareTheBoxEvenlyBelowTheCaptionWithoutOverlap) {
  const QRect frame = group().frameBounds();
  const QRect inside = frame.adjusted(2, 2, -2, -2);  // within the frame's etched lines
  const QRect caption = group().captionBounds();
  EXPECT_EQ(group().rect(), QRect(0, 0, 185, 105)) << "the group keeps its designed size";
  ASSERT_EQ(group().itemCount(), 6);
  std::cout << "[ rows     ] scale " << scale() << ": caption " << caption.left() << ","
            << caption.top() << " " << caption.width() << "x" << caption.height()
            << ", frame top line at " << frame.top() << "\n";
  for (int i = 0; i < 6; ++i) {
    const QRect r = row(i);
    std::cout << "[ rows     ] row " << i << " \"" << rowText(i) << "\": " << r.left() << ","
              << r.top() << " " << r.width() << "x" << r.height() << ", device pixels y "
              << r.top() * scale() << " to " << (r.bottom() + 1) * scale() << "\n";
    EXPECT_TRUE(inside.contains(r)) << "row " << i << " inside the box";
    EXPECT_GT(r.top(), caption.bottom()) << "row " << i << " below the caption";
    EXPECT_GE(r.height(),
              group().item(i)->fontMetrics().tightBoundingRect(group().item(i)->text()).height())
        << "row " << i << " holds its caption's ink";
    for (int j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(row(j))) << "rows " << j << ", " << i;
    if (i > 0) {
      EXPECT_EQ(r.top(), row(i - 1).bottom() + 1) << "one column, top to bottom";
      EXPECT_LE(std::abs(r.height() - row(0).height()), 1) << "the height is shared evenly";
    }
  }
}

TEST_F(StakeChoice, TheCaptionStandsOnTheFramesTopLine) {
  const QImage image = picture();
  const QRect caption = group().captionBounds();
  // The caption's ink, and the frame's top line right of it, in device pixels.
  int inkTop = image.height();
  int inkBottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (isInk(image, x, y) && logical(x, y).x() < caption.right() + 1 &&
          logical(x, y).y() < caption.bottom() + 2) {
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
  const int column = static_cast<int>((caption.right() + group().width()) / 2 * scale());
  const QRgb face = image.pixel(column, 0);
  int line = 0;
  while (line < image.height() && qGray(image.pixel(column, line)) > qGray(face) - 40) ++line;
  EXPECT_LT(inkTop, line) << "the caption's ink starts above the frame's top line";
  EXPECT_GT(inkBottom, line) << "and ends below it";
}

TEST_F(StakeChoice, EachRowDrawsItsCaptionWholeAndNothingIsDrawnOutsideTheRows) {
  const QImage image = picture();
  const QRectF caption = QRectF(group().captionBounds()).adjusted(-1, -1, 1, 1);
  std::vector<int> inkTop(6, image.height());
  std::vector<int> inkBottom(6, -1);
  int strayInk = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (!isInk(image, x, y)) continue;
      const QPointF at = logical(x, y);
      int inRow = -1;
      for (int i = 0; i < 6; ++i)
        if (QRectF(row(i)).contains(at)) inRow = i;
      if (inRow >= 0) {
        inkTop[inRow] = std::min(inkTop[inRow], y);
        inkBottom[inRow] = std::max(inkBottom[inRow], y);
      } else if (!caption.contains(at)) {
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
  const QImage image = picture();
  const QRgb face = image.pixel(image.width() - 3, image.height() / 2);
  std::vector<int> left;
  std::vector<int> top;
  for (int i = 0; i < 6; ++i) {
    const QRect r = row(i);
    int circleLeft = image.width();
    int circleTop = image.height();
    // The circle stands at the row's left end, no wider than the row is high.
    for (int y = int(r.top() * scale()); y < int((r.bottom() + 1) * scale()); ++y)
      for (int x = int(r.left() * scale()); x < int((r.left() + r.height()) * scale()); ++x)
        if (std::abs(qGray(image.pixel(x, y)) - qGray(face)) > 40) {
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
  for (int i = 0; i < 6; ++i)
    QObject::connect(group().item(i), &QRadioButton::clicked, [&] { ++clicks; });
  for (int i = 0; i < 6; ++i) {
    const QRect r = row(i);
    std::string selected;
    // On the circle, on the caption, and on the row's empty end right of the caption.
    const std::pair<const char*, int> columns[] = {
        {"circle", r.left() + 5}, {"caption", r.left() + 40}, {"end", r.right()}};
    for (const auto& [where, x] : columns) {
      selected += std::string(" ") + where;
      for (const int y : {r.top(), r.top() + r.height() / 2, r.bottom()}) {
        group().setItemIndex((i + 3) % 6);
        const int clicksBefore = clicks;
        clickAt(QPoint(x, y));
        for (int wait = 0; wait < 100 && clicks == clicksBefore; ++wait) processEventsFor(10);
        EXPECT_EQ(group().itemIndex(), i) << "a click at " << x << "," << y << " on row " << i;
        EXPECT_EQ(clicks, clicksBefore + 1);
        selected += " " + std::to_string(group().itemIndex());
      }
    }
    std::cout << "[ clicks   ] " << QGuiApplication::platformName().toStdString() << " scale "
              << scale() << ", row " << i << " (y " << r.top() << " to " << r.bottom()
              << "), its top, middle and bottom select:" << selected << "\n";
  }
}

TEST_F(StakeChoice, TheWindowRendersAtThisScale) {
  const QImage image = form().grab().toImage();
  EXPECT_EQ(image.size(), QSize(800, 544) * scale());
  const std::string path = std::string(GAME110_RENDER_DIRECTORY) + "/window-" +
                           QGuiApplication::platformName().toStdString() + "-" +
                           std::to_string(scale()).substr(0, 4) + "x.png";
  EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
}

}  // namespace
