// The chart's window: the chart, a button that saves it as PNG (also Ctrl+S), and Esc to
// close.
#pragma once

#include <QWidget>

#include "chart/chart_model.h"
#include "platform/file_system.h"

class QChartView;

namespace chart {

class ChartWindow : public QWidget {
 public:
  // fileSystem, which saving goes through, must outlive the window.
  ChartWindow(const ChartData& data, platform::FileSystem& fileSystem);

  // Asks for a file name and saves the chart there as PNG; a failure is shown in a message
  // box and leaves no file.
  void saveAs();

 private:
  platform::FileSystem& fileSystem_;
  QChartView* view_;
};

}  // namespace chart
