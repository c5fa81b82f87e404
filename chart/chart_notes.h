// The marks and notes at the peak and the ruin of a chart, kept where no curve is. At each
// layout the notes take the free places nearest their points (see free_place.h), clear of the
// coins, the stake line and the marks. Where the coins leave no such place, the coins' axis
// makes room for the notes above the coins and, for a ruin, below 0, for as long as the
// chart keeps its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "chart/chart_model.h"
#include "chart/free_place.h"

class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QGraphicsPathItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLineSeries;

namespace chart {

class CoinsBand;

class ChartNotes : public QObject {
 public:
  // The pieces of chart that the notes keep clear of: the coins, drawn by band or, without
  // one, by coins as a line; the stake line; and coinsAxis, the axis of both, whose range
  // the notes may change. A child of chart, which owns it and its items; all of the pieces
  // live as long as chart.
  ChartNotes(QChart* chart, const ChartData& data, QAbstractSeries* coins, CoinsBand* band,
             QLineSeries* stake, QCategoryAxis* coinsAxis);

  // The notes' boxes with their frames, in the chart's coordinates, the peak's first.
  std::vector<QRectF> noteRects() const;

 private:
  struct Note {
    QPointF point;  // on the chart, in moves and coins
    QGraphicsPathItem* mark;
    QGraphicsRectItem* box;
    QGraphicsSimpleTextItem* label;  // on box
  };

  void addNote(QPointF point, const std::string& text, const QColor& color, bool round);
  static void setFontSize(const Note& note, int pixels);
  // Lays the marks and the notes out on the plot as it stands, and the coins' range first.
  void arrange();
  // One try at the notes' present size: on the usual range, then with room made. Whether
  // every note found a free place.
  bool arrangeOnce();
  // Places the band, the marks and the notes for the axis as it stands. Whether every note
  // found a free place; one that did not stands beside its point.
  bool place();
  // Where point (moves, coins) stands on the chart.
  QPointF positionOf(QPointF point) const;
  // The pixels of plot that the coins, the stake line and the marks take.
  Occupancy drawnOn(const QRectF& plot) const;
  // The coins' axis from..to, with the ticks of the scale of the coins up to ticksHigh.
  void setCoinsRange(std::int64_t ticksHigh, double from, double to);
  // The range that leaves the notes their room; nothing where the plot is too low for it.
  std::optional<std::pair<double, double>> roomyRange() const;

  QChart* chart_;
  QAbstractSeries* coins_;
  CoinsBand* band_;
  QLineSeries* stake_;
  QCategoryAxis* coinsAxis_;
  std::int64_t stakeCoins_;
  std::int64_t moves_;
  std::int64_t dataLow_;   // the lowest of the coins, the stake and 0
  std::int64_t dataHigh_;  // the highest of the coins and the stake, at least 1
  bool ruined_;
  std::vector<Note> notes_;
  QSizeF arrangedFor_;        // the chart's size when the room was last chosen
  std::size_t fontStep_ = 0;  // the notes' font size, of NoteFontSizes
  bool roomy_ = false;        // the axis makes room for the notes
  bool arranging_ = false;
};

}  // namespace chart
