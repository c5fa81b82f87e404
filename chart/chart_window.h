// The chart's window: the chart, a button that saves it as PNG (also Ctrl+S), and Esc to
// close.
#pragma once

#include <QWidget>

#include "chart/chart_model.h"
#include "platform/file_system.h"

class QChartView;
class QLabel;

namespace chart {

class ChartWindow : public QWidget {
 public:
  // fileSystem, which saving goes through, must outlive the window.
  ChartWindow(const ChartData& data, platform::FileSystem& fileSystem);

  // Asks for a file name and saves the chart there (saveTo).
  void saveAs();

  // Saves the chart to path as PNG and says so beside the button, naming the file; a failure
  // is shown in a message box and leaves no file and no such word.
  void saveTo(const QString& path);

  // What the window last said of a save: "" before the first and after a failed one.
  QString saveStatus() const;

 private:
  platform::FileSystem& fileSystem_;
  QChartView* view_;
  QLabel* status_;
};

}  // namespace chart
