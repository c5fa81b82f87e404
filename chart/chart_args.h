// The command line of game110-chart:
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

// Bad arguments; what() says which, in Russian, on one line.
class ArgsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// args: the arguments after the program's name. Raises ArgsError.
ChartArgs parseChartArgs(const std::vector<std::string>& args);

}  // namespace chart
