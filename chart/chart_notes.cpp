#include "chart/chart_notes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QAbstractSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPainterPath>
#include <QPen>

#include "chart/axis_scale.h"
#include "chart/chart_axes.h"
#include "chart/chart_texts.h"
#include "chart/coins_band.h"
#include "chart/free_place.h"
#include "platform/forms/look.h"

namespace chart {

namespace {

const QColor PeakColor(0xc8, 0x10, 0x10);
const QColor RuinColor(0x10, 0x10, 0x10);

constexpr qreal MarkSize = 16;
constexpr qreal MarkPen = 2.5;
// How far a mark reaches from its point, its pen and the pixel that smoothing adds.
constexpr int MarkReach = static_cast<int>(MarkSize / 2 + MarkPen / 2 + 1.5);
// The pixels a line takes each side of its path: half its pen of 2 and the smoothing.
constexpr double LineReach = 2;
// The free pixels between a note and any drawing.
constexpr int NoteGap = 4;
// The coins' axis gives the notes room only while this much height is left for the coins.
constexpr double MinCoinsHeight = 40;
// The notes' font sizes in pixels, largest first: a chart too small for the notes at one size
// tries the next.
constexpr std::array<int, 3> NoteFontSizes{16, 14, 12};
constexpr int MaxCoinTicks = 8;

// The whole pixels inside rect.
PixelRect pixelsIn(const QRectF& rect) {
  const int left = static_cast<int>(std::ceil(rect.left()));
  const int top = static_cast<int>(std::ceil(rect.top()));
  return {left, top, std::max(0, static_cast<int>(std::floor(rect.right())) - left),
          std::max(0, static_cast<int>(std::floor(rect.bottom())) - top)};
}

// The whole pixels that rect touches.
PixelRect pixelsOf(const QRectF& rect) {
  const int left = static_cast<int>(std::floor(rect.left()));
  const int top = static_cast<int>(std::floor(rect.top()));
  return {left, top, static_cast<int>(std::ceil(rect.right())) - left,
          static_cast<int>(std::ceil(rect.bottom())) - top};
}

// Beside at, up and to the right where the area has room, kept inside it: for a note that
// found no free place.
QPointF besidePoint(QPointF at, QSizeF size, const QRectF& area) {
  qreal x = at.x() + 12, y = at.y() - size.height() - 12;
  if (x + size.width() > area.right()) x = at.x() - 12 - size.width();
  if (y < area.top()) y = at.y() + 12;
  x = std::clamp(x, area.left(), std::max(area.left(), area.right() - size.width()));
  y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - size.height()));
  return {x, y};
}

}  // namespace

ChartNotes::ChartNotes(QChart* chart, const ChartData& data, QAbstractSeries* coins,
                       CoinsBand* band, QLineSeries* stake, QCategoryAxis* coinsAxis)
    : QObject(chart),
      chart_(chart),
      coins_(coins),
      band_(band),
      stake_(stake),
      coinsAxis_(coinsAxis),
      stakeCoins_(data.stake),
      moves_(data.moves),
      dataLow_(std::min<std::int64_t>({0, data.low, data.stake})),
      dataHigh_(std::max<std::int64_t>({data.high, data.stake, 1})),
      ruined_(data.ruined) {
  addNote({static_cast<qreal>(data.peakMove), static_cast<qreal>(data.peak)}, peakLabel(data),
          PeakColor, true);
  if (data.ruined) addNote({static_cast<qreal>(data.moves), 0}, ruinLabel(data), RuinColor, false);
  connect(chart, &QChart::plotAreaChanged, this, &ChartNotes::arrange);
  arrange();
}

// The mark is a ring (or a square) round the point, so that the coins it marks stay visible
// inside it: an item of the chart rather than a series, so that a mark on the plot's edge (the
// ruin, at 0 coins) is drawn whole. The note is a label on a white box.
void ChartNotes::addNote(QPointF point, const std::string& text, const QColor& color, bool round) {
  auto* mark = new QGraphicsPathItem(chart_);
  mark->setPen(QPen(color, MarkPen));
  mark->setBrush(Qt::NoBrush);
  mark->setZValue(9);  // above the series, below the notes
  QPainterPath path;
  const QRectF rect(-MarkSize / 2, -MarkSize / 2, MarkSize, MarkSize);
  if (round)
    path.addEllipse(rect);
  else
    path.addRect(rect);
  mark->setPath(path);

  auto* box = new QGraphicsRectItem(chart_);
  auto* label = new QGraphicsSimpleTextItem(QString::fromStdString(text), box);
  label->setBrush(color);
  box->setBrush(QColor(255, 255, 255, 230));
  box->setPen(QPen(color, 1));
  box->setZValue(10);
  notes_.push_back({point, mark, box, label});
  setFontSize(notes_.back(), NoteFontSizes.front());
}

void ChartNotes::setFontSize(const Note& note, int pixels) {
  note.label->setFont(platform::forms::makeFont(FontFamily, pixels));
  const QRectF textRect = note.label->boundingRect().adjusted(-6, -4, 6, 4);
  note.label->setPos(-textRect.topLeft());
  note.box->setRect(0, 0, std::ceil(textRect.width()), std::ceil(textRect.height()));
}

std::vector<QRectF> ChartNotes::noteRects() const {
  std::vector<QRectF> rects;
  for (const Note& note : notes_)
    rects.push_back(note.box->mapRectToParent(note.box->boundingRect()));
  return rects;
}

void ChartNotes::arrange() {
  // Changing the axis's range may lay the chart out again; that layout arranges anew.
  if (arranging_) return;
  arranging_ = true;
  // A chart of a new size starts from the largest notes on the usual range. Within one size
  // the choice only moves on (room made, then smaller notes), so that labels of another width
  // cannot make the layout swing to and fro.
  if (chart_->size() != arrangedFor_) {
    arrangedFor_ = chart_->size();
    fontStep_ = 0;
    roomy_ = false;
  }
  while (!arrangeOnce() && fontStep_ + 1 < NoteFontSizes.size()) {
    ++fontStep_;
    roomy_ = false;
  }
  arranging_ = false;
}

bool ChartNotes::arrangeOnce() {
  for (const Note& note : notes_) setFontSize(note, NoteFontSizes[fontStep_]);
  const std::int64_t headroom = dataHigh_ + (dataHigh_ - dataLow_) / 4;
  const AxisScale usual = scaleFor(dataLow_, headroom, MaxCoinTicks);
  if (!roomy_) {
    setCoinsRange(headroom, static_cast<double>(usual.min), static_cast<double>(usual.max));
    if (place()) return true;
    roomy_ = true;
  }
  if (const auto range = roomyRange()) {
    setCoinsRange(static_cast<std::int64_t>(std::floor(range->second)), range->first,
                  range->second);
    return place();
  }
  // Too low a plot for room: the usual range, with the notes that find no place beside their
  // points.
  setCoinsRange(headroom, static_cast<double>(usual.min), static_cast<double>(usual.max));
  return place();
}

std::optional<std::pair<double, double>> ChartNotes::roomyRange() const {
  const qreal above = notes_.front().box->rect().height() + 2 * NoteGap + MarkReach;
  const qreal below = ruined_ ? notes_.back().box->rect().height() + 2 * NoteGap + MarkReach : 0;
  return rangeWithRoom(static_cast<double>(dataLow_), static_cast<double>(dataHigh_),
                       chart_->plotArea().height(), above, below, MinCoinsHeight);
}

void ChartNotes::setCoinsRange(std::int64_t ticksHigh, double from, double to) {
  if (coinsAxis_->min() == from && coinsAxis_->max() == to) return;
  setAxisRange(*coinsAxis_, dataLow_, std::max(dataHigh_, ticksHigh), MaxCoinTicks, from, to);
}

bool ChartNotes::place() {
  if (band_) band_->place();
  for (const Note& note : notes_) note.mark->setPos(positionOf(note.point));
  const QRectF plot = chart_->plotArea();
  Occupancy taken = drawnOn(plot);
  bool everyNote = true;
  for (const Note& note : notes_) {
    const QPointF point = positionOf(note.point);
    const QSizeF size = note.box->rect().size();
    const auto free =
        taken.nearestFree(static_cast<int>(size.width()) + 1, static_cast<int>(size.height()) + 1,
                          NoteGap, {point.x(), point.y()});
    if (free) {
      note.box->setPos(free->left, free->top);
      taken.take(*free);
    } else {
      note.box->setPos(besidePoint(point, size, plot));
      everyNote = false;
    }
  }
  return everyNote;
}

QPointF ChartNotes::positionOf(QPointF point) const {
  return chart_->mapToPosition(point, coins_);
}

Occupancy ChartNotes::drawnOn(const QRectF& plot) const {
  // A pixel in from the plot's edges, so that the notes' frames stay inside it too.
  Occupancy taken(pixelsIn(plot.adjusted(1, 1, -1, -1)));
  auto pixelPoint = [this](QPointF point) {
    const QPointF at = positionOf(point);
    return PixelPoint{at.x(), at.y()};
  };
  if (band_) {
    for (const PixelSpan& span : band_->spans()) taken.take(span.x, span.top, span.bottom);
  } else if (auto* line = qobject_cast<QLineSeries*>(coins_)) {
    std::vector<PixelPoint> points;
    for (const QPointF& point : line->points()) points.push_back(pixelPoint(point));
    taken.takeLine(points, LineReach);
  }
  const auto stake = static_cast<qreal>(stakeCoins_);
  const std::vector<PixelPoint> stakeLine{pixelPoint({0, stake}),
                                          pixelPoint({static_cast<qreal>(moves_), stake})};
  taken.takeLine(stakeLine, LineReach);
  for (const Note& note : notes_)
    taken.take(
        pixelsOf(note.mark->mapRectToParent(note.mark->boundingRect()).adjusted(-1, -1, 1, 1)));
  return taken;
}

}  // namespace chart
