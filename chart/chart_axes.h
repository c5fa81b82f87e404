// The chart's axes: Qt Charts category axes whose labels stand at the ticks of an AxisScale,
// in the window's font.
#pragma once

#include <cstdint>
#include <string>

class QCategoryAxis;

namespace chart {

// The window's font, Times New Roman, which fontconfig gives as Liberation Serif.
inline constexpr const char* FontFamily = "Times New Roman";

// An axis titled title over the whole scale of low..high (see axis_scale.h).
QCategoryAxis* makeAxis(const std::string& title, std::int64_t low, std::int64_t high,
                        int maxTicks);

// Sets axis to the range from..to, with labels and grid lines at the ticks of the scale of
// low..high that lie within it. REQUIRES: from < to.
void setAxisRange(QCategoryAxis& axis, std::int64_t low, std::int64_t high, int maxTicks,
                  double from, double to);

}  // namespace chart
