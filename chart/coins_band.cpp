#include "chart/coins_band.h"

#include <algorithm>

#include <QAbstractSeries>
#include <QChart>
#include <QPainter>

namespace chart {

namespace {

// Series are drawn above the grid and below the stake line and the marks.
constexpr qreal BandZValue = 4.5;

}  // namespace

CoinsBand::CoinsBand(QChart* chart, QAbstractSeries* series, std::vector<Column> columns,
                     QColor color)
    : QGraphicsItem(chart),
      chart_(chart),
      series_(series),
      columns_(std::move(columns)),
      color_(color) {
  setZValue(BandZValue);
  QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { place(); });
  place();
}

void CoinsBand::place() {
  // The axes are linear, so two points give the whole map. They lie a move and a coin apart
  // from the origin at least, whatever the log.
  const qreal moves = std::max<qreal>(1, static_cast<qreal>(columns_.back().lastMove));
  const QPointF origin = chart_->mapToPosition(QPointF(0, 0), series_);
  const QPointF far = chart_->mapToPosition(QPointF(moves, 1), series_);
  const LinearMap x{origin.x(), (far.x() - origin.x()) / moves};
  const LinearMap y{origin.y(), far.y() - origin.y()};
  prepareGeometryChange();
  spans_ = bandPixels(columns_, x, y);
  bounds_ = QRectF();
  for (const PixelSpan& span : spans_)
    bounds_ |= QRectF(span.x, span.top, 1, span.bottom - span.top);
  update();
}

void CoinsBand::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // Neighbouring pixel columns of the same rows go as one rectangle.
  for (std::size_t i = 0; i < spans_.size();) {
    std::size_t next = i + 1;
    while (next < spans_.size() && spans_[next].top == spans_[i].top &&
           spans_[next].bottom == spans_[i].bottom && spans_[next].x == spans_[next - 1].x + 1)
      ++next;
    const PixelSpan& span = spans_[i];
    const int width = spans_[next - 1].x + 1 - span.x;
    painter->fillRect(QRect(span.x, span.top, width, span.bottom - span.top), color_);
    i = next;
  }
}

}  // namespace chart
