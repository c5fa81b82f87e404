// game110-chart: the coins of the last logged game, read from "Success" in the current
// directory, drawn in a window or written to a PNG file (see chart/chart_command_line.h).
// Exit status: 0 done (or the help or version printed), 1 a failure to draw, 2 a misused
// command line.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

#include "chart/chart_command_line.h"
#include "chart/chart_texts.h"
#include "chart/chart_view.h"
#include "chart/chart_window.h"
#include "platform/forms/application.h"
#include "platform/size_limit_signal.h"
#include "records/move_log.h"

namespace {

constexpr int FailedStatus = 1;
constexpr int MisusedStatus = 2;

int failInTerminal(const std::string& message) {
  std::cerr << "game110-chart: " << message << '\n';
  return FailedStatus;
}

int misused(const std::string& problem) {
  std::cerr << "game110-chart: " << problem << '\n'
            << "Запуск: " << chart::Usage << "; справка: game110-chart --help\n";
  return MisusedStatus;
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
// several; what is answered without a window keeps stderr for its own message.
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

int showWindow(platform::forms::TApplication& application) {
  // One column a device pixel of the widest the window can be.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int columns =
      screen ? static_cast<int>(screen->size().width() * screen->devicePixelRatio()) : 1920;
  std::string failure;
  const auto data = readLog(std::max(columns, 1), failure);
  if (!data) {
    QMessageBox::critical(nullptr, QString::fromUtf8(chart::WindowTitle),
                          QString::fromStdString(failure));
    return FailedStatus;
  }
  application.createForm<chart::ChartWindow>(*data, platform::defaultFileSystem());
  return application.run();
}

QStringList commandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

int answer(const chart::ChartRequest& request) {
  std::cout << request.text;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  static char fallbackName[] = "game110-chart";
  char* programName = argc > 0 && argv[0] ? argv[0] : fallbackName;
  // A picture past a file-size limit is then refused like one on a full disk.
  platform::failWritesPastTheSizeLimit();
  const QStringList arguments = commandLine(argc, argv);
  // Only the window needs a display: a picture, the help and a complaint are given without
  // one. The command line is read again once Qt speaks Russian, for its own words.
  const chart::ChartRequest first = chart::readChartCommandLine(arguments);
  const bool window = first.kind == chart::ChartRequest::Kind::Draw && !first.args.pngPath;
  if (!window) {
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); !platform || !*platform)
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(dropQtNotes);
  } else if (const auto reason = platform::forms::missingDisplayReason()) {
    return failInTerminal(*reason + "; для рисунка без экрана: --png ФАЙЛ");
  }
  platform::forms::TApplication application(programName);
  // The chart is an action of the game's desktop entry, so a taskbar shows the game's icon:
  // Wayland finds the entry by the desktop file name, an X11 taskbar by the window's class,
  // which is the application's name.
  application.setDesktopIdentity("game110", ":/icons/game110.png");
  QCoreApplication::setApplicationName(QStringLiteral("game110"));
  const chart::ChartRequest request = chart::readChartCommandLine(arguments);
  switch (request.kind) {
    case chart::ChartRequest::Kind::Help:
    case chart::ChartRequest::Kind::Version:
      return answer(request);
    case chart::ChartRequest::Kind::Misuse:
      return misused(request.text);
    case chart::ChartRequest::Kind::Draw:
      break;
  }
  return request.args.pngPath ? writePng(request.args) : showWindow(application);
}
