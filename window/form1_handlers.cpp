// The window's event handlers. Each one reads the controls, calls the game and the records
// and sets the controls; an error stops it where it happens and reaches the standard error
// report through the form's dispatch.
#include "game/texts.h"
#include "records/game_lock.h"
#include "records/running_total.h"
#include "window/form1.h"

namespace window {

using platform::forms::BackspaceKey;
using platform::forms::EnterKey;
using platform::forms::KeyChar;
using platform::forms::NoKey;

void TForm1::FormActivate() {
  // A missing total made anew here is not saved over another window's game.
  const auto lock = records::lockForAction(fileSystem_, records::RunningTotalFile);
  runningTotal_ = records::loadRunningTotal(runningTotal_, fileSystem_);
  Label5->setCaption(game::composeTotalText(runningTotal_));
}

// The key filter: one digit into the empty field, and Enter once it is there.
void TForm1::Edit1KeyPress(KeyChar& key) {
  if (Edit1->text().empty()) {
    const bool isDigit = key >= U'0' && key <= U'9';
    if (key == BackspaceKey || isDigit) {
      Label2->setCaption("");
      Label3->setCaption("");
      Edit1->setFocus();
    } else {
      key = NoKey;
    }
    return;
  }
  if (key == BackspaceKey) return;
  if (key == EnterKey) {
    gameSequence();
    return;
  }
  key = NoKey;
}

void TForm1::RadioGroup1Click() {
  Edit1->setFocus();
}

void TForm1::CheckBox1Click() {
  Edit1->setFocus();
}

void TForm1::Button1Click() {
  exportReport();
}

}  // namespace window
