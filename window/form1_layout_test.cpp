// The window as it opens: places, sizes, fonts, colours, contents and tab order, and a
// picture of it rendered offscreen.
#include <gtest/gtest.h>

#include "game/digit_source.h"
#include "platform/forms/testing/form_driver.h"
#include "platform/testing/scratch_directory.h"
#include "window/form1.h"

namespace {

namespace driver = platform::forms::testing;
using platform::forms::Color;
using platform::forms::Rect;
using platform::forms::TControl;
using window::TForm1;

class Layout : public testing::Test {
 protected:
  Layout() { driver::startWindowSystem(); }
  // Declared ahead of digits_ and form_, so the scratch directory is built before the form that
  // uses the file system and is destroyed after it.
  platform::ScratchDirectory directory_;
  game::DigitSource digits_;
  TForm1 form_{digits_, platform::defaultFileSystem()};
};

TEST_F(Layout, TheWindowHasItsFixedClientSizePlaceAndCaption) {
  // The client area is checked, not the outer frame, so the border and title bar the system draws
  // do not matter.
  EXPECT_EQ(form_.clientSize(), (platform::forms::Size{800, 544}));
  EXPECT_FALSE(driver::userCanResize(form_)) << "the user cannot resize it";
  EXPECT_EQ(form_.position(), (platform::forms::Point{-4, -4}));
  // The caption ends with the address constant after two spaces, so a change to that constant
  // changes the window's caption too.
  EXPECT_EQ(form_.caption(), "Игра 1/10. Тирвандо.  " + std::string(window::ProgramsPageAddress));
  EXPECT_EQ(std::string(window::ProgramsPageAddress).find("https://example.org/"), 0u);
}

TEST_F(Layout, EveryControlStandsAtItsPlaceWithItsSize) {
  struct Place {
    const char* name;
    const TControl* control;
    Rect bounds;
  };
  const Place places[] = {
      {"Label4", form_.Label4, Rect{16, 8, 745, 97}},
      {"Edit1", form_.Edit1, Rect{424, 112, 33, 39}},
      {"RadioGroup1", form_.RadioGroup1, Rect{504, 112, 185, 105}},
      {"CheckBox1", form_.CheckBox1, Rect{8, 160, 169, 49}},
      {"Button1", form_.Button1, Rect{192, 160, 225, 41}},
      {"Label5", form_.Label5, Rect{216, 232, 6, 27}},
      {"Label2", form_.Label2, Rect{13, 296, 5, 21}},
      {"Label3", form_.Label3, Rect{16, 360, 5, 21}},
  };
  // Wine's rasteriser rounds the line of the metric-compatible font a pixel lower at some
  // sizes than Windows does with Times New Roman, which the design was measured with.
  const int lineSlack = driver::windowSystemName() == "windows" ? 1 : 0;
  for (const Place& place : places) {
    const Rect shown = place.control->bounds();
    // Only the empty labels are narrower than 10: Label5 (6), Label2 (5) and Label3 (5); the other
    // five keep their designed rectangles.
    const bool sizesItself = place.bounds.width < 10;  // the empty self-sizing labels
    // Fixed controls, and the self-sizing labels wherever lineSlack is 0, must match their
    // rectangle exactly.
    if (!sizesItself || lineSlack == 0) {
      EXPECT_EQ(shown, place.bounds) << place.name;
      continue;
    }
    EXPECT_EQ(shown.topLeft(), place.bounds.topLeft()) << place.name;
    EXPECT_EQ(shown.width, place.bounds.width) << place.name;
    // With a slack of 1, a self-sizing label designed 21 high passes at 20, 21 or 22; its corner
    // and width must still match.
    EXPECT_NEAR(shown.height, place.bounds.height, lineSlack) << place.name;
  }
  // The prompt sizes itself to its text from its top-left corner; the metric-compatible font
  // gives about the designed size.
  const Rect prompt = form_.Label1->bounds();
  EXPECT_EQ(prompt.topLeft(), (platform::forms::Point{8, 120}));
  // The prompt's width may run from 399 to 423 and its height from 19 to 27, since the resolved
  // font's metrics are only close to the design's.
  EXPECT_NEAR(prompt.width, 411, 12);
  EXPECT_NEAR(prompt.height, 23, 4);
}

TEST_F(Layout, ControlsHaveTheirFontsAndColours) {
  struct Font {
    const char* name;
    const platform::forms::Font& font;
    int pixelHeight;
    Color color;
  };
  const Color windowText = Color::windowText();
  // Label1 is checked for plain black and Label5 for red, while the others follow the system's
  // window-text colour.
  const Font fonts[] = {
      {"form", form_.font(), 19, windowText},
      {"Label4", form_.Label4->font(), 16, windowText},
      {"Label1", form_.Label1->font(), 21, platform::forms::Black},
      {"Edit1", form_.Edit1->font(), 27, windowText},
      {"Label5", form_.Label5->font(), 24, platform::forms::Red},
      {"Label2", form_.Label2->font(), 19, windowText},
      {"Label3", form_.Label3->font(), 19, windowText},
      {"RadioGroup1", form_.RadioGroup1->font(), 19, windowText},
      {"CheckBox1", form_.CheckBox1->font(), 19, windowText},
      {"Button1", form_.Button1->font(), 19, windowText},
  };
  for (const Font& font : fonts) {
    EXPECT_EQ(font.font.family, "Times New Roman") << font.name;
    EXPECT_EQ(font.font.pixelHeight, font.pixelHeight) << font.name;
    EXPECT_EQ(font.font.charset, platform::forms::Charset::Cyrillic) << font.name;
    EXPECT_EQ(font.font.color, font.color) << font.name;
  }
  // The family above is only what was asked for; resolvedFamily reports what the system actually
  // draws with.
  EXPECT_EQ(driver::resolvedFamily(form_.font()), "Liberation Serif")
      << "the system resolves Times New Roman to its metric-compatible font";
}

TEST_F(Layout, ControlsHaveTheirContentsAtStart) {
  EXPECT_EQ(form_.Label1->caption(), "Введите одну из десяти цифр и нажмите Enter ");
  // rfind with a start of 0 matches only at the front, so this is a prefix test of the long
  // caption.
  EXPECT_EQ(form_.Label4->caption().rfind("Вы  загадываете одну из десяти цифр:  0, 1, 2,", 0), 0u);
  EXPECT_EQ(form_.Label4->sizing(), platform::forms::TLabel::Sizing::Fixed) << "words wrap";
  EXPECT_EQ(form_.RadioGroup1->caption(), "Ваша ставка");
  const std::vector<std::string> items = {"10 монет", "20 монет", "30 монет",
                                          "40 монет", "50 монет", "100 монет"};
  EXPECT_EQ(form_.RadioGroup1->items(), items);
  // At start the first stake is selected, logging is off and the export button cannot be pressed.
  EXPECT_EQ(form_.RadioGroup1->itemIndex(), 0);
  EXPECT_EQ(form_.CheckBox1->caption(), "Записывать в БД не более 10000000 ");
  EXPECT_FALSE(form_.CheckBox1->checked());
  EXPECT_EQ(form_.Button1->caption(), "Записать в файл Zorbent.txt");
  EXPECT_FALSE(form_.Button1->enabled());
  EXPECT_EQ(form_.Edit1->text(), "");
  EXPECT_EQ(form_.Label2->caption(), "");
  EXPECT_EQ(form_.Label3->caption(), "");
  EXPECT_EQ(form_.Label5->caption(), "");
}

TEST_F(Layout, TheDigitFieldHasTheFocusAndTheTabOrderFollowsTheDesign) {
  // Focus and the active control exist only once the window is shown and activated.
  ASSERT_TRUE(driver::show(form_));
  ASSERT_TRUE(form_.active());
  EXPECT_EQ(form_.activeControl(), form_.Edit1);
  form_.Button1->setEnabled(true);  // a disabled button takes no focus
  // The group gets the focus on its selected item, so choosing item 2 shows that Tab does not
  // simply land on the first row.
  form_.RadioGroup1->setItemIndex(2);
  driver::press(*form_.activeControl(), driver::Key::Tab);
  EXPECT_EQ(form_.activeControl(), form_.RadioGroup1);
  EXPECT_EQ(driver::focusedItem(*form_.RadioGroup1), 2) << "the selected stake";
  driver::press(*form_.activeControl(), driver::Key::Tab);
  EXPECT_EQ(form_.activeControl(), form_.CheckBox1);
  driver::press(*form_.activeControl(), driver::Key::Tab);
  EXPECT_EQ(form_.activeControl(), form_.Button1);
  driver::press(*form_.activeControl(), driver::Key::Tab);
  // The labels take no focus, so Tab from Button1 wraps around to the digit field.
  EXPECT_EQ(form_.activeControl(), form_.Edit1);
}

// Whether the colour is the red of the running total.
bool isRed(Color c) {
  // A channel above 200 with both others below 80 counts as red, which lets antialiased edges of
  // the text count as well.
  return c.red > 200 && c.green < 80 && c.blue < 80;
}

TEST_F(Layout, TheWindowRendersOffscreen) {
  ASSERT_TRUE(driver::show(form_));
  driver::processEventsFor(50);  // the activation fills the total label
  const driver::Image image = driver::render(form_);
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 544);
  // GAME110_RENDER_PATH is set by the build, and the test stops if the picture cannot be written
  // there.
  ASSERT_TRUE(driver::savePng(image, GAME110_RENDER_PATH)) << GAME110_RENDER_PATH;

  const Rect total = form_.Label5->bounds();
  int redPixels = 0;
  // Only Label5's rectangle is scanned, up to but not including bottom() and right().
  for (int y = total.top; y < total.bottom(); ++y)
    for (int x = total.left; x < total.right(); ++x) redPixels += isRed(image.at(x, y));
  EXPECT_GT(redPixels, 50) << "the running total is drawn in red";
  // (20, 20) lies inside Label4 and (430, 120) inside Edit1, so equal colours at both points would
  // mean nothing was drawn.
  EXPECT_NE(image.at(20, 20), image.at(430, 120)) << "not a blank picture";
}

// Pixels of the control's picture darker than mid-grey: the ink of its caption.
int darkPixels(const TControl& control) {
  // The control is rendered alone, so the image starts at 0, 0 and holds only the button.
  const driver::Image image = driver::render(control);
  int dark = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) dark += image.grey(x, y) < 110;
  return dark;
}

TEST_F(Layout, TheDisabledExportButtonDrawsItsCaptionGreyed) {
  ASSERT_TRUE(driver::show(form_));
  // The disabled picture must be taken first, because enabling the button changes how its caption
  // is drawn.
  const int disabled = darkPixels(*form_.Button1);
  form_.Button1->setEnabled(true);
  const int enabled = darkPixels(*form_.Button1);
  EXPECT_GT(enabled, 200) << "the enabled caption is drawn in the window-text colour";
  // If the enabled caption has 400 dark pixels, the disabled one must have fewer than 20.
  EXPECT_LT(disabled, enabled / 20) << "the disabled caption is greyed";
}

}  // namespace
