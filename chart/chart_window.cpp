/*
 * Shows a ChartData in a window: makeChart's chart in a QChartView, above a status label and a
 * save button, sized by openingSize to fit the screen. The button and Ctrl+S both reach saveAs,
 * which asks for a path and hands it to saveTo. saveTo grabs the view as shown, writes it as PNG
 * through the given file system, and then names the file beside the button or reports the failure
 * in a message box. Escape closes the window.
 */
#include "chart/chart_window.h"

#include <exception>
#include <stdexcept>
#include <string>

#include <QChartView>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "chart/chart_texts.h"
#include "chart/chart_view.h"
#include "chart/window_size.h"
#include "platform/errors.h"
#include "platform/forms/look.h"

namespace chart {

ChartWindow::ChartWindow(const ChartData& data, platform::FileSystem& fileSystem)
    : fileSystem_(fileSystem),
      view_(new QChartView(makeChart(data), this)),
      status_(new QLabel(this)) {
  setWindowTitle(QString::fromUtf8(WindowTitle));
  setFont(platform::forms::makeFont("Times New Roman", 19));
  view_->setRenderHint(QPainter::Antialiasing);
  // A screen reader reads the picture as its title and the words at its marks.
  std::string marks = peakLabel(data);
  // ruinLabel requires a ruined game, so the ruin's words are added only then.
  if (data.ruined) marks += "\n" + ruinLabel(data);
  view_->setAccessibleName(QString::fromStdString(chartTitle(data)));
  view_->setAccessibleDescription(QString::fromStdString(marks));
  auto* save = new QPushButton(QString::fromUtf8("Сохранить как PNG… (Ctrl+S)"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  auto* foot = new QHBoxLayout;
  foot->addWidget(status_, 1);
  foot->addWidget(save);
  layout->addLayout(foot);
  connect(save, &QPushButton::clicked, this, &ChartWindow::saveAs);
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
          &ChartWindow::saveAs);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  const QRect available = screen()->availableGeometry();
  const Extent size = openingSize({available.width(), available.height()}, WantedWindowSize);
  resize(size.width, size.height);
}

void ChartWindow::saveAs() {
  const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Сохранить график"),
                                                    QStringLiteral("chart.png"),
                                                    QString::fromUtf8("Рисунки PNG (*.png)"));
  // A cancelled dialog gives an empty path, and nothing is written.
  if (!path.isEmpty()) saveTo(path);
}

void ChartWindow::saveTo(const QString& path) {
  // Cleared first, so a failed save never leaves the note of an earlier one standing.
  status_->clear();
  auto report = [this](const std::exception& error) {
    QMessageBox::critical(this, QString::fromUtf8(WindowTitle),
                          QString::fromStdString(error.what()));
  };
  try {
    // Only InOutError and PictureError are caught and reported; any other exception leaves saveTo.
    savePng(fileSystem_, view_->grab().toImage(), path.toStdString());
  } catch (const platform::InOutError& error) {
    return report(error);
  } catch (const PictureError& error) {
    return report(error);
  }
  // The name alone: the player has just chosen the folder.
  status_->setText(QString::fromStdString(savedText(QFileInfo(path).fileName().toStdString())));
}

QString ChartWindow::saveStatus() const {
  return status_->text();
}

}  // namespace chart
