// game_files SEED STAKE DIGIT [STAKE DIGIT]...: plays logged games from the generator state
// SEED, each continuing the generator as one window's games do, and leaves in the current
// directory what a window would: the total of their losses in "AllSuccess", the last game's
// log in "Success" and its report in "Zorbent.txt" (the peak's ratio with a comma). Two
// builds given the same arguments must leave the same bytes; same_game_files.sh compares
// them. Exit status 0, 1 on a file error, 2 on a misused command line.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "game/play_game.h"
#include "game/texts.h"
#include "platform/errors.h"
#include "records/move_log.h"
#include "records/running_total.h"
#include "report/report_writer.h"

namespace {

struct Game {
  std::int32_t stake;
  std::uint8_t digit;
};

// As the window's game sequence: the total loaded afresh, the game logged, the total saved.
game::GameOutcome playAndSave(game::DigitSource& source, const Game& played,
                              platform::FileSystem& files) {
  const std::int32_t total = records::loadRunningTotal(0, files);
  records::MoveLog log(records::MoveLogFile, files);
  game::SinkTo<records::MoveLog> sink(log);
  log.open();
  const game::GameOutcome outcome = game::playGame(source, played.stake, played.digit, true, &sink);
  log.close();
  records::saveRunningTotal(total + (outcome.stake - outcome.coins), files);
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Game> games;
  std::uint32_t seed = 0;
  try {
    if (argc < 4 || argc % 2 != 0) throw std::invalid_argument("arguments");
    seed = static_cast<std::uint32_t>(std::stoul(argv[1]));
    for (int i = 2; i + 1 < argc; i += 2)
      games.push_back({static_cast<std::int32_t>(std::stoi(argv[i])),
                       static_cast<std::uint8_t>(std::stoi(argv[i + 1]))});
  } catch (const std::exception&) {
    std::fprintf(stderr, "usage: game_files SEED STAKE DIGIT [STAKE DIGIT]...\n");
    return 2;
  }
  platform::FileSystem& files = platform::defaultFileSystem();
  game::DigitSource source{.seed = seed};
  try {
    game::GameOutcome last{};
    for (const Game& played : games) last = playAndSave(source, played, files);
    report::writeReport(game::composeOutcomeText(last), game::composePeakText(last, ","), files);
  } catch (const platform::InOutError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
