/*
 * Tests for TLabel on a 400x300 form. They check that a caption is kept exactly as given while
 * each CR is displayed as a line break. They also check that AutoSize grows from the top-left
 * corner to fit the lines, that markup is never interpreted, and that a Fixed label keeps its
 * bounds and wraps its words.
 */
#include "platform/forms/label.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>

#include "platform/forms/form.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/testing/qt_test_application.h"

namespace {

using platform::forms::Rect;
using platform::forms::TLabel;
using platform::forms::qt::widgetAs;

class LabelTest : public testing::Test {
 protected:
  void SetUp() override { form_.setClientSize({400, 300}); }
  QApplication& application_ = platform::forms::testing::testApplication();
  platform::forms::TForm form_;
};

// Two CRs in a row must give an empty line, and caption() must return the CRs, not the line feeds
// shown.
TEST_F(LabelTest, KeepsItsCaptionExactlyAndShowsEachCrAsALineBreak) {
  TLabel label(form_, Rect{13, 296, 5, 21}, TLabel::Sizing::AutoSize);
  label.setCaption("один\rдва\r\rтри");
  EXPECT_EQ(label.caption(), "один\rдва\r\rтри");
  EXPECT_EQ(widgetAs<QLabel>(label).text(), QString::fromUtf8("один\nдва\n\nтри"));
}

// The two-line caption's longer second line makes the label wider. Its height must be at least two
// line heights and less than three.
TEST_F(LabelTest, AutoSizeGrowsToItsLinesFromTheTopLeftCorner) {
  TLabel label(form_, Rect{13, 296, 5, 21}, TLabel::Sizing::AutoSize);
  label.setFont({.family = "Times New Roman", .pixelHeight = 19});
  label.setCaption("a line of some length");
  const Rect oneLine = label.bounds();
  label.setCaption("a line of some length\rand a second, longer line of text");
  const Rect twoLines = label.bounds();
  const int lineHeight = widgetAs<QLabel>(label).fontMetrics().height();
  EXPECT_EQ(twoLines.topLeft(), (platform::forms::Point{13, 296}));
  EXPECT_GT(twoLines.width, oneLine.width);
  EXPECT_GE(twoLines.height, 2 * lineHeight);
  EXPECT_LT(twoLines.height, 3 * lineHeight);
}

TEST_F(LabelTest, NeverTakesATextForMarkup) {
  TLabel label(form_, Rect{0, 0, 5, 21}, TLabel::Sizing::AutoSize);
  label.setCaption("<b>7</b>");
  EXPECT_EQ(widgetAs<QLabel>(label).textFormat(), Qt::PlainText);
}

// Bounds are written as left, top, width, height.
TEST_F(LabelTest, FixedSizeKeepsItsBoundsAndWrapsWords) {
  TLabel label(form_, Rect{16, 8, 100, 97}, TLabel::Sizing::Fixed);
  label.setCaption("many words that cannot possibly fit on one line of a hundred pixels");
  EXPECT_EQ(label.bounds(), (Rect{16, 8, 100, 97}));
  EXPECT_TRUE(widgetAs<QLabel>(label).wordWrap());
}

}  // namespace
