/*
 * Turns the values game110-chart's command line gave into ChartArgs, throwing ArgsError with one
 * Russian sentence for the first problem found. The checks run in order: stray arguments, repeated
 * options, an empty file name, --size without --png, and finally the WxH text.
 */
#include "chart/chart_args.h"

#include <charconv>

namespace chart {

namespace {

// from_chars must consume the whole text, so trailing characters and empty text fail. A leading
// minus parses as a negative number and then fails the inclusive 200..8000 range.
std::optional<int> sideFrom(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < MinSide || value > MaxSide) return std::nullopt;
  return value;
}

void parseSize(const std::string& text, ChartArgs& parsed) {
  // Splits at the first 'x', so for "800x600x2" the height text "600x2" fails. With no 'x' the
  // whole text is read as the width, but the height stays empty and the size is refused.
  const auto cross = text.find('x');
  const auto width = sideFrom(std::string_view(text).substr(0, cross));
  const auto height = cross == std::string::npos
                          ? std::nullopt
                          : sideFrom(std::string_view(text).substr(cross + 1));
  if (!width || !height)
    throw ArgsError("Размер «" + text + "» не вида ШИРИНАxВЫСОТА от " + std::to_string(MinSide) +
                    " до " + std::to_string(MaxSide) + " точек, например 1200x700.");
  parsed.width = *width;
  parsed.height = *height;
}

}  // namespace

ChartArgs chartArgsFrom(const GivenChartOptions& given) {
  ChartArgs parsed;
  // The order of these checks decides which message is shown when several things are wrong.
  if (!given.arguments.empty())
    throw ArgsError("Лишний аргумент «" + given.arguments.front() + "».");
  if (given.png.size() > 1) throw ArgsError("Параметр --png указан дважды.");
  if (given.size.size() > 1) throw ArgsError("Параметр --size указан дважды.");
  if (!given.png.empty()) {
    if (given.png.front().empty()) throw ArgsError("Пустое имя файла после --png.");
    parsed.pngPath = given.png.front();
  }
  if (!given.size.empty()) {
    // A size is accepted only for a PNG, so the window never takes one.
    if (!parsed.pngPath) throw ArgsError("Параметр --size действует только вместе с --png.");
    parseSize(given.size.front(), parsed);
  }
  return parsed;
}

}  // namespace chart
