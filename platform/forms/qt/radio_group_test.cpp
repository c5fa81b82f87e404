/*
 * Tests for TRadioGroup and its group box widget. The group holds six items. The tests check that
 * item 0 starts selected and that the rows stand in one column inside the box, matching
 * itemBounds. They check that a click or an arrow key selects an item and runs onClick, that Tab
 * stops once at the selected item, and that setItemIndex selects without running onClick.
 */
#include "platform/forms/radio_group.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "platform/forms/form.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/radio_group_widget.h"
#include "platform/forms/qt/testing/qt_test_application.h"

namespace {

using platform::forms::TForm;
using platform::forms::TRadioGroup;
using platform::forms::qt::widgetOf;

// onClick records itemIndex() as it runs, so each entry shows the selection at the moment of the
// click.
class RadioGroupTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.setClientSize({300, 200});
    form_.setFont({.family = "Times New Roman", .pixelHeight = 19});
    group_ = form_.make<TRadioGroup>(platform::forms::Rect{50, 10, 185, 105}, "Ставка",
                                     std::vector<std::string>{"10", "20", "30", "40", "50", "100"});
    group_->onClick = [this] { clickedIndexes_.push_back(group_->itemIndex()); };
    widget_ = &platform::forms::qt::widgetAs<platform::forms::qt::RadioGroupWidget>(*group_);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widgetOf(form_)));
  }

  QApplication& application_ = platform::forms::testing::testApplication();
  TForm form_;
  TRadioGroup* group_ = nullptr;
  platform::forms::qt::RadioGroupWidget* widget_ = nullptr;
  std::vector<int> clickedIndexes_;
};

TEST_F(RadioGroupTest, StartsWithItemZeroSelected) {
  EXPECT_EQ(group_->itemIndex(), 0);
  EXPECT_EQ(group_->itemCount(), 6);
}

// Every row's centre lies inside the box, each lower than the one before. All share item 0's left
// edge and equal the rectangle that itemBounds reports.
TEST_F(RadioGroupTest, ItemsStandInOneColumnTopToBottomWithinTheGroup) {
  for (int i = 0; i < group_->itemCount(); ++i) {
    const QRect item = widget_->item(i)->geometry();
    EXPECT_TRUE(widget_->rect().contains(item.center())) << i;
    if (i > 0) {
      EXPECT_GT(item.center().y(), widget_->item(i - 1)->geometry().center().y());
    }
    EXPECT_EQ(item.left(), widget_->item(0)->geometry().left());
    const platform::forms::Rect bounds = group_->itemBounds(i);
    EXPECT_EQ(QRect(bounds.left, bounds.top, bounds.width, bounds.height), item)
        << "the interface reports the row";
  }
}

// The click lands 8 pixels in, at mid-height, near the circle. Up then moves from item 5 to item
// 4, so the handler records 5 then 4.
TEST_F(RadioGroupTest, SelectingByMouseOrArrowKeyRunsTheClickHandler) {
  QRadioButton* last = widget_->item(5);
  QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, QPoint(8, last->height() / 2));
  EXPECT_EQ(group_->itemIndex(), 5);
  QTest::keyClick(last, Qt::Key_Up);
  EXPECT_EQ(group_->itemIndex(), 4);
  EXPECT_EQ(clickedIndexes_, (std::vector<int>{5, 4}));
}

// The two buttons are children of the form's widget, which deletes them with itself. The tab chain
// runs through all six items, yet one Tab from "before" must land on the selected item 3, and the
// next Tab must leave the group.
TEST_F(RadioGroupTest, TheGroupIsOneTabStopAtItsSelectedItem) {
  QWidget* before = new QPushButton("before", &widgetOf(form_));
  QWidget* after = new QPushButton("after", &widgetOf(form_));
  QWidget::setTabOrder(before, widget_->item(0));
  for (int i = 1; i < 6; ++i) QWidget::setTabOrder(widget_->item(i - 1), widget_->item(i));
  QWidget::setTabOrder(widget_->item(5), after);
  before->show();
  after->show();
  group_->setItemIndex(3);
  before->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widgetOf(form_)));
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), widget_->item(3));
  QTest::keyClick(widget_->item(3), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
}

// The selection changes without running onClick, so nothing is recorded.
TEST_F(RadioGroupTest, SetItemIndexSelectsWithoutAClick) {
  group_->setItemIndex(3);
  EXPECT_EQ(group_->itemIndex(), 3);
  EXPECT_TRUE(clickedIndexes_.empty());
}

}  // namespace
