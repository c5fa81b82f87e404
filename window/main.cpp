// game110: the game's window program. It keeps its files AllSuccess, Success and
// Zorbent.txt in the current directory.
#include <cstring>
#include <iostream>
#include <string>

#include "game/digit_source.h"
#include "platform/file_system.h"
#include "platform/forms/application.h"
#include "platform/size_limit_signal.h"
#include "window/form1.h"

namespace {

constexpr const char* UsageText =
    "Запуск: game110 [--help | --version]\n"
    "Игра 1/10: загадайте цифру от 0 до 9, выберите ставку и нажмите Enter.\n"
    "Игра хранит файлы AllSuccess, Success и Zorbent.txt в текущей папке.\n"
    "\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию и выйти\n"
    "\n"
    "Другие аргументы не учитываются.\n";

// The text that --help or --version asks for, the help first where both are given, or
// null: the window opens, and every other argument is ignored.
const char* answerAskedFor(int argc, char** argv) {
  static const std::string version = std::string("game110 ") + GAME110_VERSION + "\n";
  const char* answer = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return UsageText;
    if (std::strcmp(argv[i], "--version") == 0) answer = version.c_str();
  }
  return answer;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before anything else, so that no display is needed and no file is made.
  if (const char* answer = answerAskedFor(argc, argv)) {
    std::cout << answer;
    return 0;
  }
  static char fallbackName[] = "game110";
  char* programName = argc > 0 && argv[0] ? argv[0] : fallbackName;
  if (const auto reason = platform::forms::missingDisplayReason()) {
    std::cerr << "game110: не удаётся открыть окно: " << *reason << ".\n"
              << "На машине без экрана запустите игру под виртуальным X-сервером:\n"
              << "    xvfb-run -a " << programName << '\n';
    return 1;
  }
  // A file-size limit then fails a save or a log like a full disk, reported in the window.
  platform::failWritesPastTheSizeLimit();
  // The process's one generator, seeded before the window exists and shared by every game.
  static game::DigitSource digitSource;
  digitSource.seedFromClock();

  platform::forms::TApplication application(programName);
  application.setDesktopIdentity("game110", ":/icons/game110.png");
  application.setTitle(window::GameTitle);
  application.createForm<window::TForm1>(digitSource, platform::defaultFileSystem());
  return application.run();
}
