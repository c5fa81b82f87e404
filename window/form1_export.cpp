// The export button's action: the report of the last logged game, with the window's own
// steps between the report's.
#include "platform/forms/busy_cursor.h"
#include "records/running_total.h"
#include "report/report_writer.h"
#include "window/form1.h"

namespace window {

namespace {

constexpr const char* ExportDoneText = "Ход игры записан в файл Zorbent.txt";

}  // namespace

void TForm1::exportReport() {
  const platform::forms::BusyCursor busy;  // a long log makes a report of hundreds of MB
  // No game rewrites the log while it is read, and a log that another game has rewritten
  // since this window's is not put under this window's texts: nothing is written then.
  const auto lock =
      records::lockGameFiles(fileSystem_, records::MoveLogFile, records::GameLockPatience);
  moveLog_.requireUnchanged();
  report::writeReport(Label2->caption(), Label3->caption(), fileSystem_,
                      {.textsWritten =
                           [this] {
                             Label2->setCaption("");
                             Label3->setCaption("");
                           },
                       // "Done" only once the whole report is in place: on any failure the
                       // earlier report stays and the button lets the player try again.
                       .inPlace =
                           [this] {
                             Label2->setCaption(ExportDoneText);
                             Button1->setEnabled(false);
                             Edit1->setFocus();
                           }});
}

}  // namespace window
