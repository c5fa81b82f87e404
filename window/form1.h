// TForm1: the game's one window. Its controls are its members, its event handlers its
// methods; the handlers read the controls, call the game and the records, and set the
// controls. Not thread-safe: it lives on the window thread.
#pragma once

#include <cstdint>
#include <memory>

#include "game/digit_source.h"
#include "platform/file_system.h"
#include "platform/forms/button.h"
#include "platform/forms/check_box.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/radio_group.h"
#include "records/move_log.h"

namespace window {

// The page that lists the maker's programs, shown in the caption. A neutral placeholder on
// a domain reserved for examples.
inline constexpr const char* ProgramsPageAddress = "https://example.org/programs";

// The game's name, the title of the application and of its error reports.
inline constexpr const char* GameTitle = "Игра 1/10";

class TForm1 : public platform::forms::TForm {
 public:
  // digits is the process's generator; it and fileSystem must outlive the window.
  TForm1(game::DigitSource& digits, platform::FileSystem& fileSystem);

  // The controls, owned by the window.
  platform::forms::TLabel* Label1;            // the prompt
  platform::forms::TLabel* Label2;            // the outcome of the last game
  platform::forms::TLabel* Label3;            // the peak of the last game
  platform::forms::TLabel* Label4;            // the rules
  platform::forms::TLabel* Label5;            // the running total
  platform::forms::TEdit* Edit1;              // the digit field
  platform::forms::TRadioGroup* RadioGroup1;  // the stake choice
  platform::forms::TCheckBox* CheckBox1;      // the move-log switch
  platform::forms::TButton* Button1;          // the export button

  // The event handlers. Errors they raise go to the standard error report.
  void FormActivate();
  void Edit1KeyPress(platform::forms::KeyChar& key);
  void RadioGroup1Click();
  void CheckBox1Click();
  void Button1Click();

  // The in-memory running total, as last loaded or computed.
  std::int32_t runningTotal() const { return runningTotal_; }

 private:
  void createControls();
  void bindHandlers();
  // One press of Enter in the digit field: plays a game and shows and stores its result.
  void gameSequence();
  // Writes the report of the last logged game.
  void exportReport();
  // The lock of the game's files if no other window holds it now, else null.
  std::unique_ptr<platform::DirectoryLock> lockUnlessBusy();

  game::DigitSource& digits_;
  platform::FileSystem& fileSystem_;
  std::int32_t runningTotal_ = 0;
  records::MoveLog moveLog_;  // open only while a logged game runs
};

}  // namespace window
