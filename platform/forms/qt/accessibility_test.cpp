/*
 * Checks the accessibility roles that installAccessibleRoles teaches the toolkit, and the
 * descriptions that describeBy keeps on a control. Each test reads a widget through QAccessible's
 * query, which passes the installed factory, so a form reads as a window named by its caption and
 * a message box as an alert named by its message. The last test follows a control's description as
 * its linked labels' captions change.
 */
#include "platform/forms/accessibility.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>

#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/qt/accessibility.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/testing/qt_test_application.h"

namespace {

using platform::forms::Rect;
using platform::forms::TLabel;
using platform::forms::qt::widgetOf;

class Accessibility : public testing::Test {
 protected:
  // Installing is idempotent, so calling it before every test adds the factory only once.
  void SetUp() override { platform::forms::qt::installAccessibleRoles(); }

  static QAccessibleInterface* read(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }

  QApplication& application_ = platform::forms::testing::testApplication();
  platform::forms::TForm form_;
};

TEST_F(Accessibility, AFormReadsAsAWindowNamedByItsCaption) {
  form_.setCaption("Игра 1/10");
  QWidget* window = &widgetOf(form_);
  ASSERT_NE(read(window), nullptr);
  EXPECT_EQ(read(window)->role(), QAccessible::Window);
  EXPECT_EQ(read(window)->text(QAccessible::Name).toStdString(), "Игра 1/10");
}

TEST_F(Accessibility, TheErrorReportReadsAsAnAlertNamedByItsMessage) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8("game110"),
                  QString::fromUtf8("файл «AllSuccess»: не удалось открыть"), QMessageBox::Ok,
                  &widgetOf(form_));
  ASSERT_NE(read(&box), nullptr);
  EXPECT_EQ(read(&box)->role(), QAccessible::AlertMessage);
  EXPECT_EQ(read(&box)->text(QAccessible::Name).toStdString(),
            "файл «AllSuccess»: не удалось открыть");
}

TEST_F(Accessibility, ADescribedControlCarriesTheShownCaptionsInOrderAndFollowsThem) {
  platform::forms::TEdit control(form_, Rect{0, 30, 20, 20});
  TLabel* labels[3];
  // All three labels start empty, so only the third, captioned before linking, shows in the first
  // description.
  for (TLabel*& label : labels)
    label = form_.make<TLabel>(Rect{0, 0, 5, 21}, TLabel::Sizing::AutoSize);
  labels[2]->setCaption("итог");
  platform::forms::describeBy(control, {labels[0], labels[1], labels[2]});
  auto description = [&] { return widgetOf(control).accessibleDescription().toStdString(); };
  EXPECT_EQ(description(), "итог") << "as it is when linked";

  // The lone CR reaches the description as a line break, since the label shows it as one.
  labels[0]->setCaption("первая\rвторая");
  labels[1]->setCaption("пик");
  EXPECT_EQ(description(), "первая\nвторая\nпик\nитог");

  labels[0]->setCaption("");
  EXPECT_EQ(description(), "пик\nитог") << "an empty caption leaves no empty line";
}

}  // namespace
