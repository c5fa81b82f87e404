/*
 * Tests wrapToWidth on its own, then a TCheckBox on a shown form: that its drawn caption breaks
 * into lines fitting the room beside the indicator, that accessibility reads the caption unbroken,
 * and that a click on the second drawn line toggles the box. For each test the fixture sizes the
 * form, sets its font, makes the box, hooks onClick to count clicks, then shows the form and waits
 * until its window is exposed.
 */
#include "platform/forms/check_box.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>

#include "platform/forms/form.h"
#include "platform/forms/qt/check_box_widget.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/testing/qt_test_application.h"

namespace {

using platform::forms::TCheckBox;
using platform::forms::TForm;
using platform::forms::qt::widgetAs;
using platform::forms::qt::widgetOf;
using platform::forms::qt::wrapToWidth;

TEST(WrapToWidth, BreaksAtSpacesIntoLinesThatFit) {
  platform::forms::testing::testApplication();
  const QFont font = platform::forms::qt::makeFont("Times New Roman", 19);
  const QFontMetrics metrics(font);
  const QString text = QString::fromUtf8("Записывать в БД не более 10000000 ");
  // The width is that of the wider expected line, so each fits; the text's trailing space does not
  // count against it and is absent from the result.
  const int width = std::max(metrics.horizontalAdvance(QString::fromUtf8("Записывать в БД")),
                             metrics.horizontalAdvance(QString::fromUtf8("не более 10000000")));
  EXPECT_EQ(wrapToWidth(text, metrics, width).toStdString(), "Записывать в БД\nне более 10000000");
  // A width far beyond the caption keeps it on one line, again without the trailing space.
  EXPECT_EQ(wrapToWidth(text, metrics, 10000).toStdString(), "Записывать в БД не более 10000000");
  // At 5 pixels no word fits, yet each word is kept whole on a line of its own rather than dropped
  // or split.
  EXPECT_EQ(wrapToWidth(QString::fromUtf8("Записывать в"), metrics, 5).toStdString(),
            "Записывать\nв")
      << "a word wider than the box keeps a line of its own";
}

class CheckBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.setClientSize({300, 200});
    form_.setFont({.family = "Times New Roman", .pixelHeight = 19});
    check_ = form_.make<TCheckBox>(platform::forms::Rect{8, 10, 169, 49},
                                   "Записывать в БД не более 10000000 ");
    check_->onClick = [this] { ++clicks_; };
    // The toolkit widget behind the control, from which the tests read the drawn text, metrics and
    // size.
    box_ = &widgetAs<QCheckBox>(*check_);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widgetOf(form_)));
  }

  QApplication& application_ = platform::forms::testing::testApplication();
  TForm form_;
  TCheckBox* check_ = nullptr;
  QCheckBox* box_ = nullptr;
  int clicks_ = 0;
};

TEST_F(CheckBoxTest, TheCaptionWrapsWithinTheBox) {
  const QStringList lines = box_->text().split(u'\n');
  ASSERT_GE(lines.size(), 2);
  QStyleOptionButton option;
  option.initFrom(box_);
  // The room for text is the box's width less the indicator and the spacing after it, the width
  // each wrapped line must fit.
  const int textWidth = box_->width() -
                        box_->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box_) -
                        box_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box_);
  for (const QString& line : lines)
    EXPECT_LE(box_->fontMetrics().horizontalAdvance(line), textWidth);
  // The lines stacked one over another must also fit the box's height.
  EXPECT_LE(lines.size() * box_->fontMetrics().height(), box_->height());
  // The control keeps the caption as given, trailing space included, though the drawn text is
  // broken.
  EXPECT_EQ(check_->caption(), "Записывать в БД не более 10000000 ");
}

TEST_F(CheckBoxTest, AScreenReaderReadsTheCaptionWholeNotInItsDrawnLines) {
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box_);
  ASSERT_NE(read, nullptr);
  // The accessible name is the whole caption, with no line feeds.
  EXPECT_EQ(read->text(QAccessible::Name).toStdString(), "Записывать в БД не более 10000000 ");
}

TEST_F(CheckBoxTest, AClickOnTheSecondLineOfTheCaptionTogglesTheBox) {
  const QStringList lines = box_->text().split(u'\n');
  QStyleOptionButton option;
  option.initFrom(box_);
  const int textLeft = box_->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box_) +
                       box_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box_);
  const int secondLineWidth = box_->fontMetrics().horizontalAdvance(lines.at(1));
  // The x lies halfway across the second line's text; the y lies half a line height below the
  // box's middle, which is within the second line.
  const QPoint onSecondLine(textLeft + secondLineWidth / 2,
                            box_->height() / 2 + box_->fontMetrics().height() / 2);
  QTest::mouseClick(box_, Qt::LeftButton, Qt::NoModifier, onSecondLine);
  // Each click flips the checked state and runs onClick once, so two clicks give two calls and an
  // unchecked box.
  EXPECT_TRUE(check_->checked());
  EXPECT_EQ(clicks_, 1);
  QTest::mouseClick(box_, Qt::LeftButton, Qt::NoModifier, onSecondLine);
  EXPECT_FALSE(check_->checked());
  EXPECT_EQ(clicks_, 2);
}

}  // namespace
