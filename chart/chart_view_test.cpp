#include "chart/chart_view.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAreaSeries>
#include <QChart>
#include <QFontInfo>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>

#include "chart/chart_texts.h"
#include "chart/chart_window.h"
#include "platform/forms/testing/qt_test_application.h"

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

TEST(ChartViewTest, DrawsTheColumnsAsABandFromTheStakeWithTheStakeLineAndBothMarks) {
  testApplication();
  const chart::ChartData data = dataOf(ShortGame, 3);
  std::unique_ptr<QChart> chart(chart::makeChart(data));
  const QList<QAbstractSeries*> series = chart->series();
  ASSERT_EQ(series.size(), 4);  // the band, the stake, the peak and the ruin

  auto* band = dynamic_cast<QAreaSeries*>(series[0]);
  ASSERT_NE(band, nullptr);
  // From the stake, each column a step across its moves at its highest and lowest coins.
  EXPECT_EQ(band->upperSeries()->points(),
            (QList<QPointF>{{0, 10}, {0, 17}, {4, 17}, {4, 15}, {8, 15}, {8, 11}, {12, 11}}));
  EXPECT_EQ(band->lowerSeries()->points(),
            (QList<QPointF>{{0, 10}, {0, 8}, {4, 8}, {4, 12}, {8, 12}, {8, 0}, {12, 0}}));

  auto* stake = dynamic_cast<QLineSeries*>(series[1]);
  ASSERT_NE(stake, nullptr);
  EXPECT_EQ(stake->points(), (QList<QPointF>{{0, 10}, {12, 10}}));
  auto* peak = dynamic_cast<QScatterSeries*>(series[2]);
  auto* ruin = dynamic_cast<QScatterSeries*>(series[3]);
  ASSERT_TRUE(peak && ruin);
  EXPECT_EQ(peak->points(), QList<QPointF>{QPointF(3, 17)});
  EXPECT_EQ(ruin->points(), QList<QPointF>{QPointF(12, 0)});

  EXPECT_EQ(labelTexts(*chart),
            (std::vector<std::string>{chart::peakLabel(data), chart::ruinLabel(data)}));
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

TEST(ChartViewTest, TheWindowHasItsTitleAndClosesOnEscape) {
  testApplication();
  chart::ChartWindow window(dataOf(ShortGame, 1200), platform::defaultFileSystem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.windowTitle().toStdString(), chart::WindowTitle);
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
