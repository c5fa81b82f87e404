#include "platform/forms/check_box.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/forms/form.h"

namespace platform::forms {

namespace {

// The style's box and the gap after it, shrunk with the form the box sits on, so that a
// shrunk form's caption keeps its designed share of the width and its lines.
class ZoomedIndicatorStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_CheckBoxLabelSpacing:
        return std::max(1, zoomedFor(widget, pixels));
      default:
        return pixels;
    }
  }
};

}  // namespace

QString wrapToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  const QStringList words = text.split(QChar(u' '));
  QStringList lines;
  QString line;
  for (const QString& word : words) {
    const QString candidate = line.isEmpty() ? word : line + u' ' + word;
    if (line.isEmpty() || metrics.horizontalAdvance(candidate.trimmed()) <= width) {
      line = candidate;
    } else {
      lines.append(line.trimmed());
      line = word;
    }
  }
  lines.append(line.trimmed());
  return lines.join(QChar(u'\n'));
}

TCheckBox::TCheckBox(QWidget* parent, const QRect& bounds, const std::string& caption)
    : QCheckBox(parent), caption_(caption) {
  auto* style = new ZoomedIndicatorStyle;
  style->setParent(this);
  setStyle(style);
  setGeometry(bounds);
  // A screen reader reads the caption whole, not in the lines it is drawn in.
  setAccessibleName(QString::fromStdString(caption_));
  wrapCaption();
  connect(this, &QCheckBox::clicked, this, [this] { runControlHandler(this, onClick); });
}

void TCheckBox::changeEvent(QEvent* event) {
  QCheckBox::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) wrapCaption();
}

void TCheckBox::resizeEvent(QResizeEvent* event) {
  QCheckBox::resizeEvent(event);
  wrapCaption();
}

void TCheckBox::wrapCaption() {
  QStyleOptionButton option;
  option.initFrom(this);
  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                        style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
  setText(wrapToWidth(QString::fromStdString(caption_), fontMetrics(), width() - indicator));
}

}  // namespace platform::forms
