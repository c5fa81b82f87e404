#include "platform/forms/radio_row.h"

#include <algorithm>

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "platform/forms/form.h"

namespace platform::forms {

namespace {

constexpr int IndicatorMargin = 1;  // between the circle and the row's top and bottom
constexpr int CaptionGap = 5;       // between the circle and the caption

}  // namespace

RadioRow::RadioRow(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {}

bool RadioRow::hitButton(const QPoint& position) const {
  return rect().contains(position);
}

void RadioRow::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);

  // The caption's ink stays within the row with a pixel to spare, which a fractional scale
  // may take: a shrunk form's rows may be too low for their font rounded to whole pixels.
  QFont captionFont = font();
  while (captionFont.pixelSize() > 1 &&
         QFontMetrics(captionFont).tightBoundingRect(text()).height() >= height())
    captionFont.setPixelSize(captionFont.pixelSize() - 1);
  painter.setFont(captionFont);
  // The circle is no taller than the caption's ink, so that rows of one group that differ
  // by a pixel in height draw alike.
  const QFontMetrics metrics(captionFont);
  const QRect ink = metrics.tightBoundingRect(text());
  const int largest = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this);
  const int side =
      std::max(1, std::min({largest, ink.height() - 1, height() - 2 * IndicatorMargin}));
  QStyleOptionButton indicator = option;
  indicator.rect = QRect(0, (height() - side) / 2, side, side);
  painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

  // The caption's baseline puts its ink, not its line with the font's leading, mid-row.
  const int baseline = (height() - ink.height()) / 2 - ink.top();
  const int gap = zoomedFor(this, CaptionGap);
  const QRect caption(side + gap, baseline - metrics.ascent(), width() - side - gap,
                      metrics.height());
  painter.drawItemText(caption, Qt::AlignLeft | Qt::AlignTop, option.palette, isEnabled(), text(),
                       QPalette::WindowText);

  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = QRect(caption.left() - 2, 0, metrics.horizontalAdvance(text()) + 4, height());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace platform::forms
