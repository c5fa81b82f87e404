#include "chart/chart_view.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>

#include "chart/chart_axes.h"
#include "chart/chart_notes.h"
#include "chart/chart_texts.h"
#include "chart/coins_band.h"
#include "chart/png_encoder.h"
#include "platform/forms/look.h"
#include "platform/replace_file.h"

namespace chart {

namespace {

const QColor CoinsColor = QColor::fromRgb(CoinsRgb);
const QColor StakeColor(0x60, 0x60, 0x60);

QString qText(const std::string& text) {
  return QString::fromStdString(text);
}

// The coins, starting from the stake held before move 1. A log no longer than the chart has
// columns is drawn as a line through every move. A longer one is drawn by a CoinsBand, each
// pixel column a bar from the lowest to the highest coins of its moves, so that a spike of
// one move stands as high as it went; its series then holds no points and stands for the band
// in the legend and for the band's axes.
QAbstractSeries* makeCoinsSeries(const ChartData& data) {
  if (data.columns.size() == static_cast<std::size_t>(data.moves)) {
    auto* line = new QLineSeries;
    line->append(0, static_cast<qreal>(data.stake));
    for (const Column& column : data.columns)
      line->append(static_cast<qreal>(column.firstMove), column.high);
    line->setPen(QPen(CoinsColor, 2));
    return line;
  }
  auto* band = new QAreaSeries(new QLineSeries, new QLineSeries);
  // The band does not own its edges; as its children they go with it.
  band->upperSeries()->setParent(band);
  band->lowerSeries()->setParent(band);
  band->setPen(QPen(CoinsColor, 1));
  band->setBrush(CoinsColor);
  return band;
}

QLineSeries* makeStakeLine(const ChartData& data) {
  auto* line = new QLineSeries;
  line->append(0, static_cast<qreal>(data.stake));
  line->append(static_cast<qreal>(data.moves), static_cast<qreal>(data.stake));
  line->setPen(QPen(StakeColor, 2, Qt::DashLine));
  return line;
}

void addSeries(QChart* chart, QAbstractSeries* series, QAbstractAxis* moves, QAbstractAxis* coins) {
  chart->addSeries(series);
  series->attachAxis(moves);
  series->attachAxis(coins);
}

}  // namespace

QChart* makeChart(const ChartData& data) {
  auto* chart = new QChart;
  chart->setTitle(qText(chartTitle(data)).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
  chart->setMargins(QMargins(10, 10, 30, 10));  // room for the last label of the moves
  chart->setTitleFont(platform::forms::makeFont(FontFamily, 20));
  chart->legend()->setFont(platform::forms::makeFont(FontFamily, 16));
  chart->legend()->setAlignment(Qt::AlignBottom);

  auto* moves = makeAxis(MoveAxisTitle, 0, data.moves, 8);
  const std::int64_t low = std::min<std::int64_t>({0, data.low, data.stake});
  // Headroom above the peak, so that its label finds room there and covers no coins.
  const std::int64_t top = std::max<std::int64_t>({data.high, data.stake, 1});
  const std::int64_t high = top + (top - low) / 4;
  auto* coins = makeAxis(CoinsAxisTitle, low, high, 8);
  chart->addAxis(moves, Qt::AlignBottom);
  chart->addAxis(coins, Qt::AlignLeft);

  QAbstractSeries* coinsSeries = makeCoinsSeries(data);
  coinsSeries->setName(QString::fromUtf8(CoinsSeriesName));
  addSeries(chart, coinsSeries, moves, coins);
  CoinsBand* band = nullptr;
  if (coinsSeries->type() == QAbstractSeries::SeriesTypeArea)
    band = new CoinsBand(chart, coinsSeries, data.columns, CoinsColor);  // the chart owns it
  QLineSeries* stake = makeStakeLine(data);
  stake->setName(qText(stakeLineName(data)));
  addSeries(chart, stake, moves, coins);
  new ChartNotes(chart, data, coinsSeries, band, stake, coins);  // the chart owns it
  return chart;
}

void layOutChart(QChart& chart, QSizeF size) {
  chart.setGeometry(QRectF(QPointF(0, 0), size));
  // The notes may change the coins' range as the chart is laid out, and labels of another
  // width lay it out again.
  for (int round = 0; round < 4 && !chart.layout()->isActivated(); ++round)
    chart.layout()->activate();
}

QImage renderChart(const ChartData& data, QSize size) {
  QGraphicsScene scene;
  QChart* chart = makeChart(data);
  scene.addItem(chart);  // the scene owns it from here
  layOutChart(*chart, size);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
  return image;
}

PictureError::PictureError()
    : std::runtime_error("не удалось нарисовать график: не хватило памяти для рисунка") {}

void savePng(platform::FileSystem& fileSystem, const QImage& image, const std::string& path) {
  // The chart is opaque; a picture of another format (a grabbed window) is made RGB32 first.
  const QImage rgb =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull()) throw PictureError();
  const std::vector<char> bytes =
      encodePng({rgb.width(), rgb.height(), reinterpret_cast<const std::uint32_t*>(rgb.constBits()),
                 rgb.bytesPerLine() / 4});
  platform::replaceFile(fileSystem, path, bytes);
}

}  // namespace chart
