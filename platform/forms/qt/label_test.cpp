#include "platform/forms/qt/label.h"

#include <gtest/gtest.h>
#include <QApplication>

#include "platform/forms/qt/look.h"
#include "platform/forms/qt/testing/qt_test_application.h"

namespace {

using platform::forms::TLabel;

class LabelTest : public testing::Test {
 protected:
  void SetUp() override { window_.resize(400, 300); }
  QApplication& application_ = platform::forms::testing::testApplication();
  QWidget window_;
};

TEST_F(LabelTest, KeepsItsCaptionExactlyAndShowsEachCrAsALineBreak) {
  TLabel label(&window_, QRect(13, 296, 5, 21), TLabel::Sizing::AutoSize);
  label.setCaption("один\rдва\r\rтри");
  EXPECT_EQ(label.caption(), "один\rдва\r\rтри");
  EXPECT_EQ(label.text(), QString::fromUtf8("один\nдва\n\nтри"));
}

TEST_F(LabelTest, AutoSizeGrowsToItsLinesFromTheTopLeftCorner) {
  TLabel label(&window_, QRect(13, 296, 5, 21), TLabel::Sizing::AutoSize);
  label.setFont(platform::forms::makeFont("Times New Roman", 19));
  label.setCaption("a line of some length");
  const QRect oneLine = label.geometry();
  label.setCaption("a line of some length\rand a second, longer line of text");
  const QRect twoLines = label.geometry();
  EXPECT_EQ(twoLines.topLeft(), QPoint(13, 296));
  EXPECT_GT(twoLines.width(), oneLine.width());
  EXPECT_GE(twoLines.height(), 2 * label.fontMetrics().height());
  EXPECT_LT(twoLines.height(), 3 * label.fontMetrics().height());
}

TEST_F(LabelTest, NeverTakesATextForMarkup) {
  TLabel label(&window_, QRect(0, 0, 5, 21), TLabel::Sizing::AutoSize);
  label.setCaption("<b>7</b>");
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

TEST_F(LabelTest, FixedSizeKeepsItsBoundsAndWrapsWords) {
  TLabel label(&window_, QRect(16, 8, 100, 97), TLabel::Sizing::Fixed);
  label.setCaption("many words that cannot possibly fit on one line of a hundred pixels");
  EXPECT_EQ(label.geometry(), QRect(16, 8, 100, 97));
  EXPECT_TRUE(label.wordWrap());
}

}  // namespace
