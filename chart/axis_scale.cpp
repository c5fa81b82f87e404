#include "chart/axis_scale.h"

#include <algorithm>
#include <array>

#include "game/texts.h"

namespace chart {

namespace {

std::int64_t magnitudeOf(std::int64_t value) {
  return value < 0 ? -value : value;
}

// A step of 1, 2 or 5 times a power of ten, at least rawStep.
std::int64_t roundStep(std::int64_t rawStep) {
  std::int64_t power = 1;
  while (true) {
    for (const std::int64_t factor : {1, 2, 5})
      if (factor * power >= rawStep) return factor * power;
    power *= 10;
  }
}

std::int64_t floorTo(std::int64_t value, std::int64_t step) {
  const std::int64_t quotient = value / step;
  return (value % step != 0 && value < 0 ? quotient - 1 : quotient) * step;
}

std::int64_t ceilTo(std::int64_t value, std::int64_t step) {
  const std::int64_t quotient = value / step;
  return (value % step != 0 && value > 0 ? quotient + 1 : quotient) * step;
}

// A unit for the labels of an axis whose largest tick is from threshold up.
struct Unit {
  std::int64_t threshold;
  std::int64_t size;
  const char* name;
};

// Thousands only from ten thousand: "2000" reads better than "2 тыс.".
constexpr std::array<Unit, 3> Units{{{1'000'000'000, 1'000'000'000, " млрд"},
                                     {1'000'000, 1'000'000, " млн"},
                                     {10'000, 1'000, " тыс."}}};

// value / unit with up to three decimals, trailing zeros dropped, a comma between.
std::string inUnit(std::int64_t value, const Unit& unit) {
  if (value == 0) return "0";
  const std::int64_t magnitude = magnitudeOf(value);
  std::string text = (value < 0 ? "-" : "") + game::intText(magnitude / unit.size);
  std::int64_t rest = magnitude % unit.size * 1000 / unit.size;
  if (rest != 0) {
    std::string fraction = game::intText(1000 + rest).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += "," + fraction;
  }
  return text + unit.name;
}

}  // namespace

AxisScale scaleFor(std::int64_t low, std::int64_t high, int maxTicks) {
  const std::int64_t span = std::max<std::int64_t>(high - low, 1);
  AxisScale scale;
  scale.step = roundStep((span + maxTicks - 1) / maxTicks);
  scale.min = floorTo(low, scale.step);
  scale.max = ceilTo(high, scale.step);
  if (scale.max == scale.min) scale.max += scale.step;
  // Rounding out both ends may add a tick too many; a larger step then fits.
  while ((scale.max - scale.min) / scale.step > maxTicks) {
    scale.step = roundStep(scale.step + 1);
    scale.min = floorTo(low, scale.step);
    scale.max = ceilTo(high, scale.step);
  }
  return scale;
}

std::vector<std::int64_t> AxisScale::ticks() const {
  std::vector<std::int64_t> ticks;
  for (std::int64_t tick = min; tick <= max; tick += step) ticks.push_back(tick);
  return ticks;
}

std::vector<std::string> tickLabels(const std::vector<std::int64_t>& ticks) {
  std::int64_t largest = 0;
  for (const std::int64_t tick : ticks) largest = std::max(largest, magnitudeOf(tick));
  const Unit* unit = nullptr;
  for (const Unit& candidate : Units)
    if (!unit && largest >= candidate.threshold) unit = &candidate;
  std::vector<std::string> labels;
  for (const std::int64_t tick : ticks)
    labels.push_back(unit ? inUnit(tick, *unit) : game::intText(tick));
  return labels;
}

}  // namespace chart
