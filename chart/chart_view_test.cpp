#include "chart/chart_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QFontInfo>
#include <QGraphicsLayout>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLineF>
#include <QLineSeries>
#include <QPainter>
#include <QTest>
#include <QValueAxis>

#include "chart/chart_texts.h"
#include "chart/chart_window.h"
#include "chart/coins_band.h"
#include "platform/forms/testing/message_box_closer.h"
#include "platform/forms/testing/qt_test_application.h"
#include "platform/testing/scratch_directory.h"

namespace {

using platform::forms::testing::testApplication;

chart::ChartData dataOf(const std::vector<std::int32_t>& records, int columns) {
  chart::ChartBuilder builder(static_cast<std::int64_t>(records.size()), columns);
  builder.add(records);
  return std::move(builder).finish();
}

// A log of stake 10 that rises to 17 on move 3 and ends at 0: twelve moves, three columns.
const std::vector<std::int32_t> ShortGame{9, 8, 17, 16, 15, 14, 13, 12, 11, 2, 1, 0};

std::vector<std::string> labelTexts(QChart& chart) {
  std::vector<std::string> texts;
  for (QGraphicsItem* item : chart.childItems())
    for (QGraphicsItem* child : item->childItems())
      if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child)) {
        texts.push_back(text->text().toStdString());
        EXPECT_EQ(QFontInfo(text->font()).family().toStdString(), "Liberation Serif");
      }
  return texts;
}

chart::CoinsBand* bandOf(QChart& chart) {
  for (QGraphicsItem* item : chart.childItems())
    if (auto* band = dynamic_cast<chart::CoinsBand*>(item)) return band;
  return nullptr;
}

// The centres of the marks' rings, in the order they were made.
std::vector<QPointF> markCentres(QChart& chart) {
  std::vector<QPointF> centres;
  for (QGraphicsItem* item : chart.childItems())
    if (auto* mark = dynamic_cast<QGraphicsPathItem*>(item))
      centres.push_back(mark->sceneBoundingRect().center());
  return centres;
}

TEST(ChartViewTest, DrawsTheColumnsAsABandWithTheStakeLineAndBothMarks) {
  testApplication();
  const chart::ChartData data = dataOf(ShortGame, 3);
  QGraphicsScene scene;
  QChart* chart = chart::makeChart(data);
  scene.addItem(chart);
  const QList<QAbstractSeries*> series = chart->series();
  ASSERT_EQ(series.size(), 2);  // the band's legend entry and the stake
  ASSERT_NE(dynamic_cast<QAreaSeries*>(series[0]), nullptr);

  // Each column a bar across its moves from its lowest to its highest coins, on the plot
  // area as it is laid out, and again when the chart is resized.
  chart::CoinsBand* band = bandOf(*chart);
  ASSERT_NE(band, nullptr);
  for (const QSizeF size : {QSizeF(900, 520), QSizeF(500, 300)}) {
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->layout()->activate();
    auto at = [&](qreal move, qreal coins) {
      return chart->mapToPosition({move, coins}, series[0]);
    };
    const std::vector<chart::PixelSpan>& spans = band->spans();
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.front().x, static_cast<int>(std::floor(at(0, 0).x())));
    EXPECT_EQ(spans.back().x, static_cast<int>(std::ceil(at(12, 0).x())) - 1);
    const int middleOfThird = static_cast<int>(at(10, 0).x());
    const auto third = std::find_if(spans.begin(), spans.end(), [&](const chart::PixelSpan& s) {
      return s.x == middleOfThird;
    });
    ASSERT_NE(third, spans.end());
    EXPECT_EQ(third->top, static_cast<int>(std::floor(at(10, 11).y())));
    EXPECT_EQ(third->bottom, static_cast<int>(std::ceil(at(10, 0).y())));
    // The peak ringed at its first move, the ruin at the last.
    const std::vector<QPointF> marks = markCentres(*chart);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_LT(QLineF(marks[0], at(3, 17)).length(), 0.01);
    EXPECT_LT(QLineF(marks[1], at(12, 0)).length(), 0.01);
  }

  auto* stake = dynamic_cast<QLineSeries*>(series[1]);
  ASSERT_NE(stake, nullptr);
  EXPECT_EQ(stake->points(), (QList<QPointF>{{0, 10}, {12, 10}}));

  EXPECT_EQ(labelTexts(*chart),
            (std::vector<std::string>{chart::peakLabel(data), chart::ruinLabel(data)}));

  // The ruin lies on the plot's lower edge; its mark is drawn whole, below the edge too.
  QImage image(500, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(0, 0, 500, 300), QRectF(0, 0, 500, 300));
  }
  const QPointF ruin = chart->mapToPosition({12, 0}, series[0]);
  int belowTheEdge = 0;
  for (int y = static_cast<int>(ruin.y()) + 3; y <= static_cast<int>(ruin.y()) + 9; ++y)
    for (int x = static_cast<int>(ruin.x()) - 9; x <= static_cast<int>(ruin.x()) + 9; ++x)
      belowTheEdge += qGray(image.pixel(x, y)) < 64;
  EXPECT_GT(belowTheEdge, 8);
}

// A spike of one move in a hundred thousand, past the middle, drawn on a picture 600 pixels
// wide: the band must reach it. The log starts as high, so both charts have the same axes,
// and nothing else of the band's colour lies in the upper right quarter.
TEST(ChartViewTest, ASpikeOfOneMoveIsDrawnAsHighAsItWent) {
  testApplication();
  std::vector<std::int32_t> records(100000, 50);
  records[0] = 1000;
  auto bandInUpperRightQuarter = [&] {
    const QImage image = chart::renderChart(dataOf(records, 600), QSize(600, 400));
    int count = 0;
    for (int y = 0; y < image.height() / 2; ++y)
      for (int x = image.width() / 2; x < image.width(); ++x)
        count += image.pixel(x, y) == chart::CoinsRgb;
    return count;
  };
  EXPECT_EQ(bandInUpperRightQuarter(), 0);
  records[74321] = 1000;
  EXPECT_GT(bandInUpperRightQuarter(), 10);
}

TEST(ChartViewTest, RendersAPictureOfTheSizeAsked) {
  testApplication();
  const QImage image = chart::renderChart(dataOf(ShortGame, 1200), QSize(900, 520));
  EXPECT_EQ(image.size(), QSize(900, 520));
  chart::savePng(platform::defaultFileSystem(), image, GAME110_CHART_RENDER_PATH);  // to look at
  EXPECT_EQ(QImage(QStringLiteral(GAME110_CHART_RENDER_PATH)).size(), QSize(900, 520));
}

// "" when both pictures have the same size and pixels, else the first place they differ.
std::string firstDifference(const QImage& read, const QImage& drawn) {
  if (read.size() != drawn.size())
    return "size " + std::to_string(read.width()) + "x" + std::to_string(read.height());
  const QImage a = read.convertToFormat(QImage::Format_RGB32);
  const QImage b = drawn.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (rowA[x] != rowB[x]) return "pixel " + std::to_string(x) + "," + std::to_string(y);
  }
  return "";
}

TEST(ChartViewTest, TheSavedPngReadsBackAsThePictureDrawn) {
  testApplication();
  const QImage drawn = chart::renderChart(dataOf(ShortGame, 3), QSize(1200, 700));
  const std::string path = GAME110_CHART_RENDER_PATH ".read-back.png";
  // As drawn offscreen, and in another format, as a grabbed window may come in.
  for (const QImage& image : {drawn, drawn.convertToFormat(QImage::Format_RGB888)}) {
    SCOPED_TRACE(image.format());
    chart::savePng(platform::defaultFileSystem(), image, path);
    EXPECT_EQ(firstDifference(QImage(QString::fromStdString(path)), drawn), "");
  }
}

// Qt gives a null image where memory ran out: saving it says so and writes nothing.
TEST(ChartViewTest, ANullPictureIsRefusedAndNoFileIsWritten) {
  testApplication();
  platform::ScratchDirectory directory;
  EXPECT_THROW(chart::savePng(platform::defaultFileSystem(), QImage(), "chart.png"),
               chart::PictureError);
  EXPECT_TRUE(directory.entries().empty());
}

TEST(ChartViewTest, TheWindowHasItsTitleAndClosesOnEscape) {
  testApplication();
  chart::ChartWindow window(dataOf(ShortGame, 1200), platform::defaultFileSystem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.windowTitle().toStdString(), chart::WindowTitle);
  // The picture reads as its title and the words at its marks.
  const chart::ChartData data = dataOf(ShortGame, 1200);
  auto* view = window.findChild<QChartView*>();
  ASSERT_NE(view, nullptr);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), chart::chartTitle(data));
  EXPECT_EQ(reader->text(QAccessible::Description).toStdString(),
            chart::peakLabel(data) + "\n" + chart::ruinLabel(data));
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}

// A save says so beside the button, naming the file written; a failed one takes that back.
TEST(ChartViewTest, ASaveNamesTheFileItWrote) {
  testApplication();
  platform::ScratchDirectory directory;
  chart::ChartWindow window(dataOf(ShortGame, 1200), platform::defaultFileSystem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.saveStatus().toStdString(), "");
  window.saveTo(QStringLiteral("игра.png"));
  EXPECT_EQ(window.saveStatus().toStdString(), "Сохранено: игра.png");
  EXPECT_EQ(directory.entries(), std::vector<std::string>{"игра.png"});
  platform::forms::testing::MessageBoxCloser closer;
  window.saveTo(QStringLiteral("нет такой папки/игра.png"));
  EXPECT_EQ(closer.count(), 1);
  EXPECT_EQ(window.saveStatus().toStdString(), "");
}

}  // namespace
