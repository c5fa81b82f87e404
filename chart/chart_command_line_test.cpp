/*
 * Runs readChartCommandLine on argument lists with the program name put in front. It checks the
 * kind of request, the ChartArgs for Draw, and non-empty text otherwise. A second test installs
 * Qt's Russian catalogue and checks exact complaints and fragments of the help.
 */
#include "chart/chart_command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QStringList>

#include "platform/forms/qt/testing/qt_test_application.h"
#include "platform/forms/qt/translations.h"

namespace {

using Kind = chart::ChartRequest::Kind;

chart::ChartRequest read(const std::vector<std::string>& args) {
  // The parser skips the first entry as the program's name.
  QStringList arguments{QStringLiteral("game110-chart")};
  for (const std::string& arg : args) arguments.push_back(QString::fromStdString(arg));
  return chart::readChartCommandLine(arguments);
}

// Kinds are compared as words so that a failure prints a readable name.
std::string shown(Kind kind) {
  switch (kind) {
    case Kind::Draw:
      return "draw";
    case Kind::Help:
      return "help";
    case Kind::Version:
      return "version";
    case Kind::Misuse:
      return "misuse";
  }
  // Reached only for a value outside the four enumerators.
  return "?";
}

TEST(ChartCommandLineTest, TellsWhatIsAsked) {
  struct Case {
    std::vector<std::string> args;
    Kind kind;
    chart::ChartArgs drawn;  // for Draw
  };
  // Help wins over the bad size 1x1, but "--help --window" is Misuse because Qt rejects the
  // unknown option first. After "--", b.png becomes a stray argument.
  const std::vector<Case> cases = {
      {{}, Kind::Draw, {}},
      {{"--png", "a.png"}, Kind::Draw, {"a.png", 1200, 700}},
      {{"--png=a.png", "--size=800x600"}, Kind::Draw, {"a.png", 800, 600}},
      {{"--size", "800x600", "--png", "a.png"}, Kind::Draw, {"a.png", 800, 600}},
      {{"--help"}, Kind::Help, {}},
      {{"-h"}, Kind::Help, {}},
      {{"--png", "a.png", "--size", "1x1", "--help"}, Kind::Help, {}},
      {{"--version"}, Kind::Version, {}},
      {{"-v"}, Kind::Version, {}},
      {{"--png"}, Kind::Misuse, {}},
      {{"--window"}, Kind::Misuse, {}},
      {{"--help", "--window"}, Kind::Misuse, {}},
      {{"a.png"}, Kind::Misuse, {}},
      {{"--png", "a.png", "--", "b.png"}, Kind::Misuse, {}},
      {{"--png", "a.png", "--size", "800"}, Kind::Misuse, {}},
      {{"--size", "800x600"}, Kind::Misuse, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const chart::ChartRequest request = read(c.args);
    // The text is printed on failure to show what went wrong.
    EXPECT_EQ(shown(request.kind), shown(c.kind)) << request.text;
    if (c.kind == Kind::Draw) {
      EXPECT_EQ(request.args, c.drawn);
    } else {
      EXPECT_FALSE(request.text.empty());
    }
  }
}

// With Qt's Russian catalogue installed, as the program installs it.
TEST(ChartCommandLineTest, HelpAndComplaintsReadInRussian) {
  platform::forms::testing::testApplication();
  ASSERT_TRUE(platform::forms::qt::installRussianTranslations());
  EXPECT_EQ(read({"--window"}).text, "Неизвестный параметр «window».");
  EXPECT_EQ(read({"--png"}).text, "Отсутствует значение после «--png».");
  // GAME110_VERSION is a string literal, joined to the others at compile time.
  EXPECT_EQ(read({"--version"}).text, "game110-chart " GAME110_VERSION "\n");
  const std::string help = read({"--help"}).text;
  // Only fragments are checked, since the layout of the help is Qt's own.
  for (const char* part : {"Использование: ", "Параметры:", "--png <ФАЙЛ>",
                           "--size <ШИРИНАxВЫСОТА>", "-h, --help", "-v, --version"})
    EXPECT_NE(help.find(part), std::string::npos) << part << " not in:\n" << help;
}

}  // namespace
