/*
 * Reads game110-chart's command line with QCommandLineParser into a ChartRequest. Qt's own errors,
 * an unknown option or a missing value, are reported first as Misuse. Help and then version come
 * next, and only after them are the values handed to chartArgsFrom, whose ArgsError also becomes
 * Misuse. This order lets --help win over bad values but not over malformed options.
 */
#include "chart/chart_command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace chart {

namespace {

using Kind = ChartRequest::Kind;

// Options that have a value name take a value, shown in help as <ФАЙЛ>. Help and version each have
// a short and a long name.
struct ChartOptions {
  QCommandLineOption png{QStringLiteral("png"),
                         QString::fromUtf8("Записать график в ФАЙЛ как PNG, без окна."),
                         QString::fromUtf8("ФАЙЛ")};
  QCommandLineOption size{
      QStringLiteral("size"),
      QString::fromUtf8("Размер рисунка в точках, каждая сторона от %1 до %2; без него 1200x700.")
          .arg(MinSide)
          .arg(MaxSide),
      QString::fromUtf8("ШИРИНАxВЫСОТА")};
  QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                          QString::fromUtf8("Показать эту справку и выйти.")};
  QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")},
                             QString::fromUtf8("Показать версию и выйти.")};
};

// toStdString gives UTF-8.
std::vector<std::string> utf8(const QStringList& texts) {
  std::vector<std::string> converted;
  for (const QString& text : texts) converted.push_back(text.toStdString());
  return converted;
}

// The window or the picture asked for, or the misuse of the values given.
ChartRequest drawing(const QCommandLineParser& parser, const ChartOptions& options) {
  // Draw carries the parsed arguments; a refusal carries ArgsError's sentence as its text.
  try {
    return {.kind = Kind::Draw,
            .args = chartArgsFrom({.png = utf8(parser.values(options.png)),
                                   .size = utf8(parser.values(options.size)),
                                   .arguments = utf8(parser.positionalArguments())})};
  } catch (const ArgsError& error) {
    return {.kind = Kind::Misuse, .text = error.what()};
  }
}

}  // namespace

ChartRequest readChartCommandLine(const QStringList& arguments) {
  const ChartOptions options;
  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromUtf8(
      "Рисует монеты последней записанной игры game110 из файла Success в текущей папке:\n"
      "в окне или, с --png, в файл PNG без окна."));
  parser.addOptions({options.png, options.size, options.help, options.version});
  // parse, unlike process, neither prints nor exits, so every outcome comes back as a request.
  if (!parser.parse(arguments))
    return {.kind = Kind::Misuse, .text = parser.errorText().toStdString()};
  if (parser.isSet(options.help))
    return {.kind = Kind::Help, .text = parser.helpText().toStdString()};
  // Help is tested first, so --version --help gives Help.
  if (parser.isSet(options.version))
    return {.kind = Kind::Version, .text = std::string("game110-chart ") + GAME110_VERSION + "\n"};
  return drawing(parser, options);
}

}  // namespace chart
