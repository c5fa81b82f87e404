// The game sequence that one press of Enter in the digit field sets off, step by step.
#include <optional>

#include "game/play_game.h"
#include "game/rules.h"
#include "game/texts.h"
#include "platform/forms/busy_cursor.h"
#include "platform/forms/regional_settings.h"
#include "records/running_total.h"
#include "window/digit_and_total.h"
#include "window/form1.h"

namespace window {

void TForm1::gameSequence() {
  const std::int32_t stake = game::stakeForItem(RadioGroup1->itemIndex());
  const std::uint8_t digit = digitFromField(Edit1->text());

  // From the load of the total to its save the game is one step for every window of the
  // game that shares this total, so that no other game's count is saved over, and no other
  // logged game writes into this one's log.
  const auto lock =
      records::lockGameFiles(fileSystem_, records::RunningTotalFile, records::GameLockPatience);

  // The total is 0 while it loads: a missing "AllSuccess" is made anew holding 0.
  runningTotal_ = 0;
  runningTotal_ = records::loadRunningTotal(runningTotal_, fileSystem_);

  const bool logging = CheckBox1->checked();
  // Writing the log takes long enough to be seen, up to 40 MB: the window shows it is busy.
  std::optional<platform::forms::BusyCursor> busy;
  if (logging) {
    busy.emplace();
    moveLog_.open();
  }

  // Runs to its end within this key event; the window neither repaints nor takes input.
  game::SinkTo<records::MoveLog> sink(moveLog_);
  const game::GameOutcome outcome =
      game::playGame(digits_, stake, digit, logging, logging ? &sink : nullptr);

  if (logging) moveLog_.close();
  busy.reset();
  Button1->setEnabled(logging);

  Label2->setCaption(game::composeOutcomeText(outcome));
  Label3->setCaption(game::composePeakText(outcome, platform::forms::decimalSeparator()));

  runningTotal_ = addGameLoss(runningTotal_, stake, outcome.coins);
  Label5->setCaption(game::composeTotalText(runningTotal_));
  records::saveRunningTotal(runningTotal_, fileSystem_);

  Edit1->setText("");
  Edit1->setFocus();
}

}  // namespace window
