/*
 * Backs TCheckBox with a check box whose caption is wrapped into lines by hand. The widget keeps
 * the caption as given and wraps it again with wrapToWidth whenever its font, style or size
 * changes, within the width left after the box and its gap. Its own style shrinks that box and gap
 * with the form's zoom. TCheckBox hands each click to the form's handler runner.
 */
#include "platform/forms/check_box.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/forms/qt/check_box_widget.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"

namespace platform::forms {

namespace qt {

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
        // At least one pixel, so a strongly shrunk form still draws a box and a gap.
        return std::max(1, zoomedFor(widget, pixels));
      default:
        return pixels;
    }
  }
};

}  // namespace

// Breaks only at single spaces, and the first word of a line is always taken, so a word wider than
// width stays whole on a line of its own. Example with words of 20 pixels, a space of 5 and width
// 50: "aa bb" measures 45 and fits, "aa bb cc" measures 70 and does not, giving the lines "aa bb"
// and "cc".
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

CheckBoxWidget::CheckBoxWidget(QWidget* parent, const std::string& caption)
    : QCheckBox(parent), caption_(caption) {
  // Parented to the widget, so the style is deleted with it.
  auto* style = new ZoomedIndicatorStyle;
  style->setParent(this);
  setStyle(style);
  // A screen reader reads the caption whole, not in the lines it is drawn in.
  setAccessibleName(QString::fromStdString(caption_));
  wrapCaption();
}

void CheckBoxWidget::changeEvent(QEvent* event) {
  QCheckBox::changeEvent(event);
  // A new font changes the words' widths and a new style the box's, so either one needs the
  // caption wrapped again.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) wrapCaption();
}

void CheckBoxWidget::resizeEvent(QResizeEvent* event) {
  QCheckBox::resizeEvent(event);
  wrapCaption();
}

void CheckBoxWidget::wrapCaption() {
  QStyleOptionButton option;
  option.initFrom(this);
  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                        style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
  setText(wrapToWidth(QString::fromStdString(caption_), fontMetrics(), width() - indicator));
}

}  // namespace qt

TCheckBox::TCheckBox(TForm& form, Rect bounds, const std::string& caption)
    : TControl(form,
               std::make_unique<Native>(new qt::CheckBoxWidget(&qt::widgetOf(form), caption))),
      caption_(caption) {
  auto& box = qt::widgetAs<qt::CheckBoxWidget>(*this);
  box.setGeometry(qt::toQRect(bounds));
  // Unlike toggled, clicked comes only from the user, so setChecked runs no handler.
  QObject::connect(&box, &QCheckBox::clicked, &box, [this] { this->form().runHandler(onClick); });
}

TCheckBox::~TCheckBox() = default;

bool TCheckBox::checked() const {
  return qt::widgetAs<QCheckBox>(*this).isChecked();
}

void TCheckBox::setChecked(bool checked) {
  qt::widgetAs<QCheckBox>(*this).setChecked(checked);
}

}  // namespace platform::forms
