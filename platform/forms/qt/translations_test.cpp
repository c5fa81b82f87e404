/*
 * Checks that Qt's Russian catalogue, once installed, turns the texts Qt itself shows into
 * Russian: a line edit's context menu, a message box's buttons and a save dialog that is not
 * native. The fixture creates the test application and installs the catalogue once for the
 * process, and every test asserts that it succeeded before comparing the shown texts with the
 * expected Russian ones.
 */
#include "platform/forms/qt/translations.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "platform/forms/qt/testing/qt_test_application.h"

namespace {

// Whatever the locale the test runs in (the tests' is C).
class RussianTranslations : public testing::Test {
 protected:
  void SetUp() override {
    // The comma expression creates the application before installing, as
    // installRussianTranslations requires, and the static runs both once for all the tests.
    static const bool installed = (platform::forms::testing::testApplication(),
                                   platform::forms::qt::installRussianTranslations());
    ASSERT_TRUE(installed);
  }
};

TEST_F(RussianTranslations, TheFieldsContextMenuReadsInRussian) {
  QLineEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  std::vector<std::string> items;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) items.push_back(action->text().section('\t', 0, 0).toStdString());
  const std::vector<std::string> expected = {"&Отменить действие", "&Повторить действие",
                                             "&Вырезать",          "&Копировать",
                                             "В&ставить",          "Удалить",
                                             "Выделить всё"};
  EXPECT_EQ(items, expected);
}

TEST_F(RussianTranslations, TheButtonsQtDrawsReadInRussian) {
  QMessageBox box(QMessageBox::Critical, "", "", QMessageBox::Ok | QMessageBox::Cancel);
  QFileDialog dialog;
  // Forces Qt's own widget dialog, whose labels come from the installed catalogue.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  struct Case {
    const char* what;
    QString shown;
    const char* expected;
  };
  const Case cases[] = {
      // Qt's Russian for OK is OK.
      {"the error report's OK", box.button(QMessageBox::Ok)->text(), "OK"},
      {"a message box's Cancel", box.button(QMessageBox::Cancel)->text(), "Отмена"},
      {"the save dialog's caption", dialog.windowTitle(), "Сохранить как"},
      {"the save dialog's file name", dialog.labelText(QFileDialog::FileName), "&Имя файла:"},
      {"the save dialog's Save", dialog.labelText(QFileDialog::Accept), "&Сохранить"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown.toStdString(), c.expected) << c.what;
}

}  // namespace
