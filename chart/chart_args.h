// What game110-chart is asked to draw, from the values its command line gave (read by
// chart/chart_command_line.h):
//   game110-chart                              the chart in a window
//   game110-chart --png FILE [--size WxH]      the chart written to FILE as PNG, no window
// No Qt.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace chart {

inline constexpr const char* Usage = "game110-chart [--png ФАЙЛ [--size ШИРИНАxВЫСОТА]]";

struct ChartArgs {
  std::optional<std::string> pngPath;
  int width = 1200;
  int height = 700;

  friend bool operator==(const ChartArgs&, const ChartArgs&) = default;
};

inline constexpr int MinSide = 200;
inline constexpr int MaxSide = 8000;

// Bad arguments; what() says which, in Russian, in one sentence.
class ArgsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The command line's values, each list in the order given.
struct GivenChartOptions {
  std::vector<std::string> png = {};        // of every --png
  std::vector<std::string> size = {};       // of every --size
  std::vector<std::string> arguments = {};  // those that belong to no option
};

// Raises ArgsError for values it cannot draw with.
ChartArgs chartArgsFrom(const GivenChartOptions& given);

}  // namespace chart
