// logged_game_texts: the texts that the window must show after a logged game, worked out
// from its move log alone, for tests that read the window from outside the program.
// Usage: logged_game_texts STAKE MOVE_LOG TOTAL_BEFORE
// Prints the outcome, peak and total texts, each ended by a NUL character (a text's own
// lines stay separated by CR). The peak text uses the decimal separator of the user's
// regional settings, as the window does. Exits with 3 when the log cannot tell the
// outcome (a full log of a game that was not ruined by then), with 2 on bad arguments.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "game/rules.h"
#include "game/texts.h"
#include "platform/forms/regional_settings.h"
#include "records/move_log_reader.h"
#include "window/digit_and_total.h"

namespace {

std::vector<std::int32_t> readRecords(const char* path) {
  records::MoveLogReader log(platform::defaultFileSystem(), path);
  std::vector<std::int32_t> values;
  for (auto piece = log.next(); !piece.empty(); piece = log.next())
    values.insert(values.end(), piece.begin(), piece.end());
  log.close();
  return values;
}

// The outcome as the game records it: the peak starts at the stake and moves on only to a
// count strictly above it.
game::GameOutcome outcomeOf(std::int32_t stake, const std::vector<std::int32_t>& coins) {
  game::GameOutcome outcome{.stake = stake, .peak = stake};
  for (std::int32_t count : coins) {
    ++outcome.moves;
    if (count > outcome.peak) {
      outcome.peak = count;
      outcome.peakMove = outcome.moves;
    }
  }
  outcome.coins = coins.empty() ? stake : coins.back();
  outcome.ruined = !coins.empty() && coins.back() == 0;
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: logged_game_texts STAKE MOVE_LOG TOTAL_BEFORE\n";
    return 2;
  }
  const std::int32_t stake = std::stoi(argv[1]);
  const std::int32_t totalBefore = std::stoi(argv[3]);
  const std::vector<std::int32_t> coins = readRecords(argv[2]);
  const game::GameOutcome outcome = outcomeOf(stake, coins);
  if (!outcome.ruined) {
    std::cerr << "logged_game_texts: the log of " << coins.size()
              << " moves does not show how the game ended\n";
    return 3;
  }
  const std::int32_t total = window::addGameLoss(totalBefore, stake, outcome.coins);
  std::cout << game::composeOutcomeText(outcome) << '\0'
            << game::composePeakText(outcome, platform::forms::decimalSeparator()) << '\0'
            << game::composeTotalText(total) << '\0';
  return 0;
}
