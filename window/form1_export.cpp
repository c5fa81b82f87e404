// The export button's action: the report of the last logged game, step by step.
#include "window/form1.h"
#include "window/report_export.h"

namespace window {

namespace {

constexpr const char* ExportDoneText = "Ход игры записан в файл Zorbent.txt";

}  // namespace

void TForm1::exportReport() {
  ReportExport report(fileSystem_);
  report.writeLine(Label2->caption());
  report.writeLine(Label3->caption());
  Label2->setCaption("");
  Label3->setCaption("");

  report.writeMoveLines();
  // Both labels are empty now: these are the report's two closing empty lines.
  report.writeLine(Label2->caption());
  report.writeLine(Label3->caption());

  Label2->setCaption(ExportDoneText);
  Button1->setEnabled(false);
  Edit1->setFocus();
  report.close();
}

}  // namespace window
