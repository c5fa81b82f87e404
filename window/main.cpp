// game110: the game's window program. It keeps its files AllSuccess, Success and
// Zorbent.txt in the current directory.
#include <iostream>

#include "game/digit_source.h"
#include "platform/file_system.h"
#include "platform/forms/application.h"
#include "platform/size_limit_signal.h"
#include "window/form1.h"

// The program takes no arguments; any given are ignored.
int main(int argc, char** argv) {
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
  application.createForm<window::TForm1>(digitSource, platform::defaultFileSystem());
  return application.run();
}
