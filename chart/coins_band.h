// The coins of a long log drawn on a chart as a band of whole pixel columns (see
// band_pixels.h), an item of the chart's own scene that follows its plot area.
#pragma once

#include <vector>

#include <QColor>
#include <QGraphicsItem>

#include "chart/band_pixels.h"
#include "chart/chart_model.h"

class QAbstractSeries;
class QChart;

namespace chart {

class CoinsBand : public QGraphicsItem {
 public:
  // A child of chart, which owns it, placed by series' axes (series is attached to both
  // axes of chart and lives as long as chart). REQUIRES: columns is not empty.
  CoinsBand(QChart* chart, QAbstractSeries* series, std::vector<Column> columns, QColor color);

  QRectF boundingRect() const override { return bounds_; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // The pixel columns as they are drawn in the chart's coordinates.
  const std::vector<PixelSpan>& spans() const { return spans_; }

  // Lays the columns out on the plot area and the axes as they stand now. The band does so
  // itself when the plot area changes; whoever changes an axis's range calls it.
  void place();

 private:
  QChart* chart_;
  QAbstractSeries* series_;
  std::vector<Column> columns_;
  QColor color_;
  std::vector<PixelSpan> spans_;
  QRectF bounds_;
};

}  // namespace chart
