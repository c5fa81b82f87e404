/*
 * Checks, through Qt's accessibility interfaces, what a screen reader is given by forms. It covers
 * three cases: a form reads as a window named by its caption, a critical message box reads as an
 * alert named by its message, and a control reads as described by the shown captions of its
 * labels. Each test starts from a fresh fixture form.
 */
#include "platform/forms/accessibility.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/testing/qt_test_application.h"

namespace {

using platform::forms::TLabel;

class Accessibility : public testing::Test {
 protected:
  void SetUp() override { platform::forms::installAccessibleRoles(); }

  static QAccessibleInterface* read(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }

  // Declared before form_ so that the application exists before the form is built, since members
  // are initialised in declaration order.
  QApplication& application_ = platform::forms::testing::testApplication();
  platform::forms::TForm form_;
};

TEST_F(Accessibility, AFormReadsAsAWindowNamedByItsCaption) {
  form_.setWindowTitle(QString::fromUtf8("Игра 1/10"));
  ASSERT_NE(read(&form_), nullptr);
  EXPECT_EQ(read(&form_)->role(), QAccessible::Window);
  EXPECT_EQ(read(&form_)->text(QAccessible::Name).toStdString(), "Игра 1/10");
}

TEST_F(Accessibility, TheErrorReportReadsAsAnAlertNamedByItsMessage) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8("game110"),
                  QString::fromUtf8("файл «AllSuccess»: не удалось открыть"), QMessageBox::Ok,
                  &form_);
  ASSERT_NE(read(&box), nullptr);
  EXPECT_EQ(read(&box)->role(), QAccessible::AlertMessage);
  EXPECT_EQ(read(&box)->text(QAccessible::Name).toStdString(),
            "файл «AllSuccess»: не удалось открыть");
}

TEST_F(Accessibility, ADescribedControlCarriesTheShownCaptionsInOrderAndFollowsThem) {
  QWidget control(&form_);
  TLabel* labels[3];
  for (TLabel*& label : labels)
    label = new TLabel(&form_, QRect(0, 0, 5, 21), TLabel::Sizing::AutoSize);
  labels[2]->setCaption("итог");
  platform::forms::describeBy(control, {labels[0], labels[1], labels[2]});
  // The first two labels have no caption yet, so they add no line.
  EXPECT_EQ(control.accessibleDescription().toStdString(), "итог") << "as it is when linked";

  // The CR becomes a line break of its own, so this one label gives two lines.
  labels[0]->setCaption("первая\rвторая");
  labels[1]->setCaption("пик");
  EXPECT_EQ(control.accessibleDescription().toStdString(), "первая\nвторая\nпик\nитог");

  labels[0]->setCaption("");
  EXPECT_EQ(control.accessibleDescription().toStdString(), "пик\nитог")
      << "an empty caption leaves no empty line";
}

}  // namespace
