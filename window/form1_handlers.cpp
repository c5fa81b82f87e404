// The window's event handlers. Each one reads the controls, calls the game and the records
// and sets the controls; an error stops it where it happens and reaches the standard error
// report through the form's dispatch.
#include <chrono>
#include <optional>

#include "game/texts.h"
#include "platform/errors.h"
#include "records/running_total.h"
#include "window/form1.h"

namespace window {

using platform::forms::BackspaceKey;
using platform::forms::EnterKey;
using platform::forms::KeyChar;
using platform::forms::NoKey;

// Saves replace the total whole, so it is read without waiting for another window's action.
// Only a missing total is made, under the lock, so that it is not saved over another
// window's game; while another window holds the lock the total in memory is shown, and the
// file is made at the next activation or game.
void TForm1::FormActivate() {
  if (const std::optional<std::int32_t> total = records::readRunningTotal(fileSystem_)) {
    runningTotal_ = *total;
  } else if (const auto lock = lockUnlessBusy()) {
    runningTotal_ = records::loadRunningTotal(runningTotal_, fileSystem_);
  }
  Label5->setCaption(game::composeTotalText(runningTotal_));
}

std::unique_ptr<platform::DirectoryLock> TForm1::lockUnlessBusy() {
  try {
    return records::lockGameFiles(fileSystem_, records::RunningTotalFile,
                                  std::chrono::milliseconds(0));
  } catch (const platform::InOutError& error) {
    if (error.reason() != platform::FileError::LockedElsewhere) throw;
    return nullptr;
  }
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
