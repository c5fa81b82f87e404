/*
 * Builds Qt Charts category axes whose labels sit at the ticks of scaleFor. makeAxis spans the
 * whole rounded scale. setAxisRange can be called again later to show a narrower from..to,
 * rebuilding the labels for the ticks inside it.
 */
#include "chart/chart_axes.h"

#include <vector>

#include <QCategoryAxis>

#include "chart/axis_scale.h"
#include "platform/forms/look.h"

namespace chart {

QCategoryAxis* makeAxis(const std::string& title, std::int64_t low, std::int64_t high,
                        int maxTicks) {
  const AxisScale scale = scaleFor(low, high, maxTicks);
  // Created without a parent, so the caller owns it until it is handed on.
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  setAxisRange(*axis, low, high, maxTicks, static_cast<double>(scale.min),
               static_cast<double>(scale.max));
  axis->setTitleText(QString::fromStdString(title));
  axis->setTitleFont(platform::forms::makeFont(FontFamily, 17));
  axis->setLabelsFont(platform::forms::makeFont(FontFamily, 15));
  return axis;
}

void setAxisRange(QCategoryAxis& axis, std::int64_t low, std::int64_t high, int maxTicks,
                  double from, double to) {
  const std::vector<std::int64_t> ticks = scaleFor(low, high, maxTicks).ticks();
  const std::vector<std::string> labels = tickLabels(ticks);
  // Clearing the old categories first keeps repeated calls from piling up labels.
  for (const QString& label : axis.categoriesLabels()) axis.remove(label);
  axis.setRange(from, to);
  axis.setStartValue(from);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const auto tick = static_cast<double>(ticks[i]);
    // The ticks come from low..high and not from from..to, so a narrower range keeps the same tick
    // values and drops those outside it.
    if (tick >= from && tick <= to) axis.append(QString::fromStdString(labels[i]), tick);
  }
}

}  // namespace chart
