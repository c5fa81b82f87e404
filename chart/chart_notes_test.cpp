#include "chart/chart_notes.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QChart>
#include <QChartView>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "chart/chart_view.h"
#include "chart/chart_window.h"
#include "game/digit_source.h"
#include "platform/file_system.h"
#include "platform/forms/testing/qt_test_application.h"

namespace {

using platform::forms::testing::testApplication;

// The coins after each move of the game of seed, stake and digit, to its ruin.
std::vector<std::int32_t> gameLog(std::uint32_t seed, std::int32_t stake, std::uint32_t digit) {
  game::DigitSource source{.seed = seed};
  std::vector<std::int32_t> coins;
  for (std::int32_t held = stake; held > 0;) {
    held += source.draw(10) == digit ? 9 : -1;
    coins.push_back(held);
  }
  return coins;
}

struct NotesCase {
  const char* name;
  std::vector<std::int32_t> log;
};

class ChartNotesTest : public testing::TestWithParam<NotesCase> {};

// Everything drawn in rect but the white ground and the light grid: the coins, the stake
// line, the marks, the other note.
int drawnPixels(const QImage& image, const QRect& rect) {
  int drawn = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) drawn += qGray(image.pixel(x, y)) < 192;
  return drawn;
}

chart::ChartData logData(const std::vector<std::int32_t>& log, int columns) {
  chart::ChartBuilder builder(static_cast<std::int64_t>(log.size()), columns);
  builder.add(log);
  return std::move(builder).finish();
}

// Each note of chart, laid out, stands inside the plot, off the other, where the chart drawn
// without the notes holds nothing.
void expectNotesClear(QChart& chart, bool ruined) {
  const chart::ChartNotes* notes = nullptr;
  for (QObject* child : chart.children())
    if (auto* found = dynamic_cast<chart::ChartNotes*>(child)) notes = found;
  ASSERT_NE(notes, nullptr);
  const std::vector<QRectF> rects = notes->noteRects();
  ASSERT_EQ(rects.size(), ruined ? 2u : 1u);
  std::vector<QGraphicsItem*> boxes;
  for (QGraphicsItem* item : chart.childItems())
    if (dynamic_cast<QGraphicsRectItem*>(item) && item->isVisible()) boxes.push_back(item);
  for (QGraphicsItem* box : boxes) box->setVisible(false);
  const QRectF whole = chart.sceneBoundingRect();
  QImage image(whole.size().toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    chart.scene()->render(&painter, QRectF(QPointF(0, 0), whole.size()), whole);
  }
  for (QGraphicsItem* box : boxes) box->setVisible(true);
  // The picture's pixels are the chart's own.
  for (const QRectF& rect : rects) {
    EXPECT_TRUE(chart.plotArea().contains(rect));
    EXPECT_EQ(drawnPixels(image, rect.toAlignedRect()), 0);
  }
  if (rects.size() == 2) {
    EXPECT_FALSE(rects[0].intersects(rects[1]));
  }
}

// On the smallest picture, the usual one and a large one.
TEST_P(ChartNotesTest, TheNotesStandWhereNothingIsDrawnOnAPicture) {
  testApplication();
  for (const QSize size : {QSize(640, 400), QSize(1200, 700), QSize(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    const chart::ChartData data = logData(GetParam().log, size.width());
    QGraphicsScene scene;
    QChart* chart = chart::makeChart(data);
    scene.addItem(chart);
    chart::layOutChart(*chart, size);
    expectNotesClear(*chart, data.ruined);
  }
}

// In the window at its smallest size, 640 x 400, the button below the chart, and at a large
// one, resized from one to the other.
TEST_P(ChartNotesTest, TheNotesStandWhereNothingIsDrawnInTheWindow) {
  testApplication();
  const chart::ChartData data = logData(GetParam().log, 1920);
  chart::ChartWindow window(data, platform::defaultFileSystem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const QSize size : {QSize(640, 400), QSize(1920, 1080), QSize(800, 450)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    window.resize(size);
    QTest::qWait(50);
    QChart* chart = window.findChild<QChartView*>()->chart();
    expectNotesClear(*chart, data.ruined);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Games, ChartNotesTest,
    testing::Values(
        // 6000 moves, a band at every size, the peak in the middle, the ruin in a corner.
        NotesCase{"ALongGameToRuin", gameLog(1, 100, 3)},
        // 7380 moves, the peak near the end: both notes want the room at the right.
        NotesCase{"APeakNearTheRuin", gameLog(24, 100, 3)},
        // 151830 moves, its peak at 848 coins.
        NotesCase{"AVeryLongGame", gameLog(11, 100, 3)},
        // Ten misses: a line, never above the stake, so the widest note of all.
        NotesCase{"TenMissesInARow", gameLog(5, 10, 3)},
        // A game that goes on: no ruin, the peak near the top of a rising curve.
        NotesCase{"AGameThatGoesOn",
                  [] {
                    std::vector<std::int32_t> log = gameLog(11, 100, 3);
                    log.resize(96330);
                    return log;
                  }()}),
    [](const testing::TestParamInfo<NotesCase>& info) { return info.param.name; });

}  // namespace
