// game110-chart's command line, read with Qt's parser:
//   game110-chart                              the chart in a window
//   game110-chart --png FILE [--size WxH]      the chart written to FILE as PNG, no window
//   game110-chart --help | --version
#pragma once

#include <string>

#include <QStringList>

#include "chart/chart_args.h"

namespace chart {

struct ChartRequest {
  enum class Kind { Draw, Help, Version, Misuse };

  Kind kind = Kind::Draw;
  ChartArgs args = {};    // what to draw, for Draw
  std::string text = {};  // UTF-8: the help or the version, or for Misuse what is wrong
};

// arguments: the whole command line, the program's name first. --help and --version win over
// any other option, but not over one that is unknown or lacks its value. Qt's own words (the
// help's headings, its complaints) come in the language of the translators installed.
ChartRequest readChartCommandLine(const QStringList& arguments);

}  // namespace chart
