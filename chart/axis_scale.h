// The scale of a chart axis: a range rounded out to whole steps of 1, 2 or 5 times a power
// of ten, its ticks, and tick labels that read as Russian numbers ("250 тыс.", "1,5 млн").
// No Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chart {

struct AxisScale {
  std::int64_t min = 0;
  std::int64_t max = 0;
  std::int64_t step = 1;

  // min, min + step, ..., max. REQUIRES: step > 0.
  std::vector<std::int64_t> ticks() const;
};

// The scale of at most maxTicks + 1 ticks whose range holds low..high; a range of one value
// is widened to one step. REQUIRES: low <= high, maxTicks >= 1.
AxisScale scaleFor(std::int64_t low, std::int64_t high, int maxTicks);

// The labels of the ticks, all in the unit that suits the largest of them: plain numbers
// below ten thousand, then thousands, millions and billions with a decimal comma.
std::vector<std::string> tickLabels(const std::vector<std::int64_t>& ticks);

}  // namespace chart
