#include "platform/forms/qt/radio_group.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "platform/forms/qt/form.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/testing/qt_test_application.h"

namespace {

using platform::forms::TForm;
using platform::forms::TRadioGroup;

class RadioGroupTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.resize(300, 200);
    form_.setFont(platform::forms::makeFont("Times New Roman", 19));
    group_ = new TRadioGroup(&form_, QRect(50, 10, 185, 105), "Ставка",
                             {"10", "20", "30", "40", "50", "100"});
    group_->onClick = [this] { clickedIndexes_.push_back(group_->itemIndex()); };
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  QApplication& application_ = platform::forms::testing::testApplication();
  TForm form_;
  TRadioGroup* group_ = nullptr;
  std::vector<int> clickedIndexes_;
};

TEST_F(RadioGroupTest, StartsWithItemZeroSelected) {
  EXPECT_EQ(group_->itemIndex(), 0);
  EXPECT_EQ(group_->itemCount(), 6);
}

TEST_F(RadioGroupTest, ItemsStandInOneColumnTopToBottomWithinTheGroup) {
  for (int i = 0; i < group_->itemCount(); ++i) {
    const QRect item = group_->item(i)->geometry();
    EXPECT_TRUE(group_->rect().contains(item.center())) << i;
    if (i > 0) {
      EXPECT_GT(item.center().y(), group_->item(i - 1)->geometry().center().y());
    }
    EXPECT_EQ(item.left(), group_->item(0)->geometry().left());
  }
}

TEST_F(RadioGroupTest, SelectingByMouseOrArrowKeyRunsTheClickHandler) {
  QRadioButton* last = group_->item(5);
  QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, QPoint(8, last->height() / 2));
  EXPECT_EQ(group_->itemIndex(), 5);
  QTest::keyClick(last, Qt::Key_Up);
  EXPECT_EQ(group_->itemIndex(), 4);
  EXPECT_EQ(clickedIndexes_, (std::vector<int>{5, 4}));
}

TEST_F(RadioGroupTest, TheGroupIsOneTabStopAtItsSelectedItem) {
  QWidget* before = new QPushButton("before", &form_);
  QWidget* after = new QPushButton("after", &form_);
  QWidget::setTabOrder(before, group_->item(0));
  for (int i = 1; i < 6; ++i) QWidget::setTabOrder(group_->item(i - 1), group_->item(i));
  QWidget::setTabOrder(group_->item(5), after);
  before->show();
  after->show();
  group_->setItemIndex(3);
  before->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), group_->item(3));
  QTest::keyClick(group_->item(3), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(RadioGroupTest, SetItemIndexSelectsWithoutAClick) {
  group_->setItemIndex(3);
  EXPECT_EQ(group_->itemIndex(), 3);
  EXPECT_TRUE(clickedIndexes_.empty());
}

}  // namespace
