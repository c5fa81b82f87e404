// game110-chart: the coins of the last logged game, read from "Success" in the current
// directory, drawn in a window or written to a PNG file (see chart/chart_args.h).
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include "chart/chart_args.h"
#include "chart/chart_texts.h"
#include "chart/chart_view.h"
#include "chart/chart_window.h"
#include "platform/forms/application.h"
#include "records/move_log.h"

namespace {

int failInTerminal(const std::string& message) {
  std::cerr << "game110-chart: " << message << '\n';
  return 1;
}

// The log's data, or the message that says why there is none.
std::optional<chart::ChartData> readLog(int columns, std::string& failure) {
  try {
    return chart::readChartData(platform::defaultFileSystem(), records::MoveLogFile, columns);
  } catch (const platform::InOutError& error) {
    failure = chart::readFailureText(error);
  } catch (const chart::EmptyLogError& error) {
    failure = error.what();
  }
  return std::nullopt;
}

// Qt's own notes (such as a missing XDG_RUNTIME_DIR) would make the one line of an error
// several; a picture made without a window keeps stderr for its own message.
void dropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
}

int writePng(const chart::ChartArgs& args) {
  std::string failure;
  const auto data = readLog(args.width, failure);
  if (!data) return failInTerminal(failure);
  try {
    chart::savePng(platform::defaultFileSystem(),
                   chart::renderChart(*data, QSize(args.width, args.height)), *args.pngPath);
  } catch (const platform::InOutError& error) {
    return failInTerminal(error.what());
  } catch (const chart::PictureError& error) {
    return failInTerminal(error.what());
  }
  return 0;
}

int showWindow() {
  // One column a device pixel of the widest the window can be.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int columns =
      screen ? static_cast<int>(screen->size().width() * screen->devicePixelRatio()) : 1920;
  std::string failure;
  const auto data = readLog(std::max(columns, 1), failure);
  if (!data) {
    QMessageBox::critical(nullptr, QString::fromUtf8(chart::WindowTitle),
                          QString::fromStdString(failure));
    return 1;
  }
  chart::ChartWindow window(*data, platform::defaultFileSystem());
  window.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  chart::ChartArgs args;
  try {
    args = chart::parseChartArgs(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const chart::ArgsError& error) {
    return failInTerminal(error.what());
  }
  if (args.pngPath) {
    // A picture needs no display.
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); !platform || !*platform)
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else if (platform::forms::missingDisplayReason()) {
    return failInTerminal(
        "нет экрана (не заданы DISPLAY и WAYLAND_DISPLAY); для рисунка без экрана: --png ФАЙЛ");
  }
  if (args.pngPath) qInstallMessageHandler(dropQtNotes);
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("game110"));
  return args.pngPath ? writePng(args) : showWindow();
}
