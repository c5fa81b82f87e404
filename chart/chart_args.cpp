#include "chart/chart_args.h"

#include <charconv>

namespace chart {

namespace {

std::optional<int> sideFrom(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < MinSide || value > MaxSide) return std::nullopt;
  return value;
}

void parseSize(const std::string& text, ChartArgs& parsed) {
  const auto cross = text.find('x');
  const auto width = sideFrom(std::string_view(text).substr(0, cross));
  const auto height = cross == std::string::npos
                          ? std::nullopt
                          : sideFrom(std::string_view(text).substr(cross + 1));
  if (!width || !height)
    throw ArgsError("размер \"" + text + "\" не вида ШИРИНАxВЫСОТА от " + std::to_string(MinSide) +
                    " до " + std::to_string(MaxSide) + " точек, например 1200x700");
  parsed.width = *width;
  parsed.height = *height;
}

}  // namespace

ChartArgs parseChartArgs(const std::vector<std::string>& args) {
  ChartArgs parsed;
  bool sizeGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option != "--png" && option != "--size")
      throw ArgsError("неизвестный аргумент \"" + option + "\"; запуск: " + Usage);
    if (i + 1 == args.size())
      throw ArgsError("после " + option + " нет значения; запуск: " + Usage);
    const std::string& value = args[++i];
    if (option == "--png") {
      if (parsed.pngPath) throw ArgsError("--png указан дважды");
      if (value.empty()) throw ArgsError("пустое имя файла после --png");
      parsed.pngPath = value;
    } else {
      if (sizeGiven) throw ArgsError("--size указан дважды");
      sizeGiven = true;
      parseSize(value, parsed);
    }
  }
  if (sizeGiven && !parsed.pngPath) throw ArgsError("--size действует только вместе с --png");
  return parsed;
}

}  // namespace chart
