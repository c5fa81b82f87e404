#include "chart/chart_view.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPainter>

#include "chart/axis_scale.h"
#include "chart/chart_texts.h"
#include "chart/coins_band.h"
#include "chart/png_encoder.h"
#include "platform/forms/look.h"
#include "platform/replace_file.h"

namespace chart {

namespace {

// The window's font, Times New Roman, which fontconfig gives as Liberation Serif.
constexpr const char* FontFamily = "Times New Roman";

const QColor CoinsColor = QColor::fromRgb(CoinsRgb);
const QColor StakeColor(0x60, 0x60, 0x60);
const QColor PeakColor(0xc8, 0x10, 0x10);
const QColor RuinColor(0x10, 0x10, 0x10);

QString qText(const std::string& text) {
  return QString::fromStdString(text);
}

// Labels of values on value's position, with grid lines at the ticks.
QCategoryAxis* makeAxis(const std::string& title, std::int64_t low, std::int64_t high,
                        int maxTicks) {
  const AxisScale scale = scaleFor(low, high, maxTicks);
  const std::vector<std::int64_t> ticks = scale.ticks();
  const std::vector<std::string> labels = tickLabels(ticks);
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setRange(static_cast<qreal>(scale.min), static_cast<qreal>(scale.max));
  axis->setStartValue(static_cast<qreal>(scale.min));
  for (std::size_t i = 0; i < ticks.size(); ++i)
    axis->append(qText(labels[i]), static_cast<qreal>(ticks[i]));
  axis->setTitleText(qText(title));
  axis->setTitleFont(platform::forms::makeFont(FontFamily, 17));
  axis->setLabelsFont(platform::forms::makeFont(FontFamily, 15));
  return axis;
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

// A ring (or a square) round a point of series, so that the coins it marks stay visible
// inside it. An item of the chart, not a series, so that a mark on the plot's edge (the ruin,
// at 0 coins) is drawn whole rather than cut at the edge; moved along whenever the plot
// area changes.
void attachMark(QChart* chart, QAbstractSeries* series, QPointF point, const QColor& color,
                bool round) {
  constexpr qreal Size = 16;
  auto* mark = new QGraphicsPathItem(chart);
  mark->setPen(QPen(color, 2.5));
  mark->setBrush(Qt::NoBrush);
  mark->setZValue(9);  // above the series, below the labels
  auto place = [chart, series, point, mark, round] {
    const QPointF at = chart->mapToPosition(point, series);
    const QRectF rect(at.x() - Size / 2, at.y() - Size / 2, Size, Size);
    QPainterPath path;
    if (round)
      path.addEllipse(rect);
    else
      path.addRect(rect);
    mark->setPath(path);
  };
  QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
  place();
}

// A label on a white box beside a point of series, kept inside the plot area, and moved
// along whenever the plot area changes.
void attachLabel(QChart* chart, QAbstractSeries* series, QPointF point, const std::string& text,
                 const QColor& color) {
  auto* box = new QGraphicsRectItem(chart);
  auto* label = new QGraphicsSimpleTextItem(qText(text), box);
  label->setFont(platform::forms::makeFont(FontFamily, 16));
  label->setBrush(color);
  const QRectF textRect = label->boundingRect().adjusted(-6, -4, 6, 4);
  label->setPos(-textRect.topLeft());
  box->setRect(0, 0, textRect.width(), textRect.height());
  box->setBrush(QColor(255, 255, 255, 230));
  box->setPen(QPen(color, 1));
  box->setZValue(10);
  auto place = [chart, box, series, point] {
    const QPointF at = chart->mapToPosition(point, series);
    const QRectF area = chart->plotArea();
    const QSizeF size = box->rect().size();
    qreal x = at.x() + 12, y = at.y() - size.height() - 12;
    if (x + size.width() > area.right()) x = at.x() - 12 - size.width();
    if (y < area.top()) y = at.y() + 12;
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - size.height()));
    box->setPos(x, y);
  };
  QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
  place();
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
  if (coinsSeries->type() == QAbstractSeries::SeriesTypeArea)
    new CoinsBand(chart, coinsSeries, data.columns, CoinsColor);  // the chart owns it
  QLineSeries* stake = makeStakeLine(data);
  stake->setName(qText(stakeLineName(data)));
  addSeries(chart, stake, moves, coins);

  const QPointF peak(static_cast<qreal>(data.peakMove), static_cast<qreal>(data.peak));
  attachMark(chart, coinsSeries, peak, PeakColor, true);
  attachLabel(chart, coinsSeries, peak, peakLabel(data), PeakColor);
  if (data.ruined) {
    const QPointF ruin(static_cast<qreal>(data.moves), 0);
    attachMark(chart, coinsSeries, ruin, RuinColor, false);
    attachLabel(chart, coinsSeries, ruin, ruinLabel(data), RuinColor);
  }
  return chart;
}

QImage renderChart(const ChartData& data, QSize size) {
  QGraphicsScene scene;
  QChart* chart = makeChart(data);
  scene.addItem(chart);  // the scene owns it from here
  chart->setGeometry(0, 0, size.width(), size.height());
  chart->layout()->activate();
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
