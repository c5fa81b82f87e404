// The window as it opens: places, sizes, fonts, colours, contents and tab order, and a
// picture of it rendered offscreen.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "game/digit_source.h"
#include "platform/forms/qt/testing/message_box_closer.h"
#include "platform/forms/qt/testing/qt_test_application.h"
#include "platform/testing/scratch_directory.h"
#include "window/form1.h"

namespace {

using window::TForm1;

class Layout : public testing::Test {
 protected:
  QApplication& application_ = platform::forms::testing::testApplication();
  platform::ScratchDirectory directory_;
  game::DigitSource digits_;
  TForm1 form_{digits_, platform::defaultFileSystem()};
};

TEST_F(Layout, TheWindowHasItsFixedClientSizePlaceAndCaption) {
  EXPECT_EQ(form_.size(), QSize(800, 544));
  EXPECT_EQ(form_.minimumSize(), form_.maximumSize()) << "the user cannot resize it";
  EXPECT_EQ(form_.pos(), QPoint(-4, -4));
  EXPECT_EQ(form_.windowTitle().toStdString(),
            "Игра 1/10. Тирвандо.  " + std::string(window::ProgramsPageAddress));
  EXPECT_EQ(std::string(window::ProgramsPageAddress).find("https://example.org/"), 0u);
}

TEST_F(Layout, EveryControlStandsAtItsPlaceWithItsSize) {
  struct Place {
    const char* name;
    QWidget* control;
    QRect bounds;
  };
  const Place places[] = {
      {"Label4", form_.Label4, QRect(16, 8, 745, 97)},
      {"Edit1", form_.Edit1, QRect(424, 112, 33, 39)},
      {"RadioGroup1", form_.RadioGroup1, QRect(504, 112, 185, 105)},
      {"CheckBox1", form_.CheckBox1, QRect(8, 160, 169, 49)},
      {"Button1", form_.Button1, QRect(192, 160, 225, 41)},
      {"Label5", form_.Label5, QRect(216, 232, 6, 27)},
      {"Label2", form_.Label2, QRect(13, 296, 5, 21)},
      {"Label3", form_.Label3, QRect(16, 360, 5, 21)},
  };
  for (const Place& place : places)
    EXPECT_EQ(place.control->geometry(), place.bounds) << place.name;
  // The prompt sizes itself to its text from its top-left corner; the metric-compatible font
  // gives about the designed size.
  const QRect prompt = form_.Label1->geometry();
  EXPECT_EQ(prompt.topLeft(), QPoint(8, 120));
  EXPECT_NEAR(prompt.width(), 411, 12);
  EXPECT_NEAR(prompt.height(), 23, 4);
}

TEST_F(Layout, ControlsHaveTheirFontsAndColours) {
  struct Font {
    const char* name;
    QWidget* control;
    int pixelHeight;
  };
  const Font fonts[] = {
      {"form", &form_, 19},
      {"Label4", form_.Label4, 16},
      {"Label1", form_.Label1, 21},
      {"Edit1", form_.Edit1, 27},
      {"Label5", form_.Label5, 24},
      {"Label2", form_.Label2, 19},
      {"Label3", form_.Label3, 19},
      {"RadioGroup1", form_.RadioGroup1, 19},
      {"CheckBox1", form_.CheckBox1, 19},
      {"Button1", form_.Button1, 19},
  };
  for (const Font& font : fonts) {
    EXPECT_EQ(font.control->font().family().toStdString(), "Times New Roman") << font.name;
    EXPECT_EQ(font.control->font().pixelSize(), font.pixelHeight) << font.name;
  }
  EXPECT_EQ(QFontInfo(form_.font()).family().toStdString(), "Liberation Serif")
      << "fontconfig resolves Times New Roman to its metric-compatible font";
  EXPECT_EQ(form_.Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(form_.Label5->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(form_.palette().color(QPalette::Window), form_.palette().color(QPalette::Button));
  EXPECT_TRUE(form_.Label2->autoFillBackground());
}

TEST_F(Layout, ControlsHaveTheirContentsAtStart) {
  EXPECT_EQ(form_.Label1->caption(), "Введите одну из десяти цифр и нажмите Enter ");
  EXPECT_EQ(form_.Label4->caption().rfind("Вы  загадываете одну из десяти цифр:  0, 1, 2,", 0), 0u);
  EXPECT_TRUE(form_.Label4->wordWrap());
  EXPECT_EQ(form_.RadioGroup1->title().toStdString(), "Ваша ставка");
  const char* items[] = {"10 монет", "20 монет", "30 монет", "40 монет", "50 монет", "100 монет"};
  ASSERT_EQ(form_.RadioGroup1->itemCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(form_.RadioGroup1->item(i)->text().toStdString(), items[i]);
  EXPECT_EQ(form_.RadioGroup1->itemIndex(), 0);
  EXPECT_EQ(form_.CheckBox1->caption(), "Записывать в БД не более 10000000 ");
  EXPECT_FALSE(form_.CheckBox1->isChecked());
  EXPECT_EQ(form_.Button1->text().toStdString(), "Записать в файл Zorbent.txt");
  EXPECT_FALSE(form_.Button1->isEnabled());
  EXPECT_EQ(form_.Edit1->text(), "");
  EXPECT_EQ(form_.Label2->caption(), "");
  EXPECT_EQ(form_.Label3->caption(), "");
  EXPECT_EQ(form_.Label5->caption(), "");
}

TEST_F(Layout, TheDigitFieldHasTheFocusAndTheTabOrderFollowsTheDesign) {
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  EXPECT_EQ(QApplication::focusWidget(), form_.Edit1);
  form_.Button1->setEnabled(true);  // a disabled button takes no focus
  form_.RadioGroup1->setItemIndex(2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form_.RadioGroup1->item(2)) << "the selected stake";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form_.CheckBox1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form_.Button1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form_.Edit1);
}

TEST_F(Layout, TheWindowRendersOffscreen) {
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  platform::forms::testing::processEventsFor(100);  // the activation fills the total label
  const QImage image = form_.grab().toImage();
  ASSERT_EQ(image.size(), QSize(800, 544));
  ASSERT_TRUE(image.save(GAME110_RENDER_PATH)) << GAME110_RENDER_PATH;

  const QRect total = form_.Label5->geometry();
  int redPixels = 0;
  for (int y = total.top(); y <= total.bottom(); ++y)
    for (int x = total.left(); x <= total.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++redPixels;
    }
  EXPECT_GT(redPixels, 50) << "the running total is drawn in red";
  EXPECT_NE(image.pixelColor(20, 20), image.pixelColor(430, 120)) << "not a blank picture";
}

// Pixels of the control's picture darker than mid-grey: the ink of its caption.
int darkPixels(QWidget& control) {
  const QImage image = control.grab().toImage();
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 110;
  return dark;
}

TEST_F(Layout, TheDisabledExportButtonDrawsItsCaptionGreyed) {
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  const int disabled = darkPixels(*form_.Button1);
  form_.Button1->setEnabled(true);
  const int enabled = darkPixels(*form_.Button1);
  EXPECT_GT(enabled, 200) << "the enabled caption is drawn in the window-text colour";
  EXPECT_LT(disabled, enabled / 20) << "the disabled caption is greyed";
  EXPECT_EQ(form_.Button1->palette().color(QPalette::Disabled, QPalette::ButtonText).name(),
            QPushButton().palette().color(QPalette::Disabled, QPalette::ButtonText).name())
      << "greyed as the style greys a button";
}

}  // namespace
