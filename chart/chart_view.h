// The chart of a game's coins drawn with Qt Charts from the data of chart_model: the coins
// as a min-max band (a line where every column is one move), the stake line, the peak and
// the ruin marked with their labels, Russian axes and the window's font.
#pragma once

#include <stdexcept>
#include <string>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QSizeF>

#include "chart/chart_model.h"
#include "platform/file_system.h"

class QChart;

namespace chart {

// The colour of the coins' line or band.
inline constexpr QRgb CoinsRgb = 0xff1f5fb4;

// A new chart of data; the caller owns it (a QChartView or a scene takes it over).
QChart* makeChart(const ChartData& data);

// Lays chart out at size, the notes' changes to the coins' range included. REQUIRES: chart
// is in a scene.
void layOutChart(QChart& chart, QSizeF size);

// The chart drawn offscreen on a white picture of the given size in pixels.
QImage renderChart(const ChartData& data, QSize size);

// Raised when there is no picture to save: Qt gives a null image where memory ran out.
// what() is the Russian message for the user.
class PictureError : public std::runtime_error {
 public:
  PictureError();
};

// Writes image to path as PNG through a temporary file put in place only when whole, so that
// a failure leaves nothing new. Raises platform::InOutError naming path, PictureError for a
// null image.
void savePng(platform::FileSystem& fileSystem, const QImage& image, const std::string& path);

}  // namespace chart
