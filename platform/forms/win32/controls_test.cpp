// The Win32 backend's own workings, driven through the system's input: what reaches a
// field's key-press event before the field, the dialog manager's keys, and what the system
// draws and measures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/check_box.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/radio_group.h"
#include "platform/forms/testing/error_report_closer.h"
#include "platform/forms/testing/form_driver.h"
#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

namespace driver = testing;

// A Cyrillic serif font of 19 pixels, used both as the form's font and in the font-height test.
const Font Serif19{.family = "Times New Roman", .pixelHeight = 19, .charset = Charset::Cyrillic};

class Win32Form : public ::testing::Test {
 protected:
  // Each test gets a 400 × 300 form holding a field, a three-item radio group and a check box
  // whose caption must wrap, in that tab order. The handlers record what reaches them, and the
  // form must show before any test runs.
  void SetUp() override {
    driver::startWindowSystem();
    form_.setClientSize({400, 300});
    form_.setFont(Serif19);
    edit_ = form_.make<TEdit>(Rect{10, 10, 60, 30});
    group_ = form_.make<TRadioGroup>(Rect{100, 10, 185, 105}, "Ваша ставка",
                                     std::vector<std::string>{"10", "20", "30"});
    box_ = form_.make<TCheckBox>(Rect{10, 130, 169, 49}, "Записывать в БД не более 10000000 ");
    form_.setTabOrder({edit_, group_, box_});
    edit_->onKeyPress = [this](KeyChar& key) {
      seen_.push_back(key);
      // With discardAll_ set, every key is replaced by NoKey, so none reaches the field.
      if (discardAll_) key = NoKey;
    };
    group_->onClick = [this] { ++groupClicks_; };
    form_.onActivate = [this] { ++activations_; };
    ASSERT_TRUE(driver::show(form_));
  }

  TForm form_;
  TEdit* edit_ = nullptr;
  TRadioGroup* group_ = nullptr;
  TCheckBox* box_ = nullptr;
  std::vector<KeyChar> seen_;
  bool discardAll_ = false;
  int groupClicks_ = 0;
  int activations_ = 0;
};

TEST_F(Win32Form, TypedCharactersReachTheKeyPressBeforeTheField) {
  discardAll_ = true;
  driver::type(*edit_, "7ж");
  EXPECT_EQ(edit_->text(), "");
  discardAll_ = false;
  driver::type(*edit_, "7ж");
  EXPECT_EQ(edit_->text(), "7ж");
  // Both passes reach the handler whether discarded or not, and 'ж' arrives as a single character.
  EXPECT_EQ(seen_, (std::vector<KeyChar>{U'7', U'ж', U'7', U'ж'}));
}

TEST_F(Win32Form, ControlKeysArriveAsTheirCharacters) {
  discardAll_ = true;
  driver::press(*edit_, driver::Key::Enter);
  driver::press(*edit_, driver::Key::Backspace, driver::Control);
  driver::press(*edit_, driver::KeyStroke{.character = U'h', .modifiers = driver::Control});
  driver::press(*edit_, driver::Key::Escape);
  driver::press(*edit_, driver::KeyStroke{.character = U'5', .modifiers = driver::Alt});
  // Enter gives 13, Ctrl+Backspace 127, Ctrl+H 8 and Escape 27. Alt+5 types no character and adds
  // nothing.
  EXPECT_EQ(seen_, (std::vector<KeyChar>{13, 127, 8, 27}));
}

TEST_F(Win32Form, ABackspaceLetThroughErasesWhicheverKeyTypedIt) {
  driver::type(*edit_, "12");
  driver::press(*edit_, driver::KeyStroke{.character = U'h', .modifiers = driver::Control});
  // Ctrl+H types character 8, which erases the '2' just as the Backspace key then erases the '1'.
  EXPECT_EQ(edit_->text(), "1");
  driver::press(*edit_, driver::Key::Backspace);
  EXPECT_EQ(edit_->text(), "");
}

TEST_F(Win32Form, APasteIsNotFilteredAndADiscardedCtrlVPastesNothing) {
  discardAll_ = true;
  driver::setClipboardText("abc");
  driver::press(*edit_, driver::KeyStroke{.character = U'v', .modifiers = driver::Control});
  // Ctrl+V arrives as character 22, and once discarded it pastes nothing. Shift+Insert types no
  // character, so its paste reaches the field unfiltered and seen_ holds only the 22.
  EXPECT_EQ(edit_->text(), "");
  driver::press(*edit_, driver::Key::Insert, driver::Shift);
  EXPECT_EQ(edit_->text(), "abc");
  EXPECT_EQ(seen_, (std::vector<KeyChar>{22}));
}

TEST_F(Win32Form, TabStopsAtTheSelectedItemAndAnArrowSelectsAndClicks) {
  group_->setItemIndex(1);
  // Tab lands on the selected item, 1, rather than the first. Down then selects item 2 and counts
  // as one click, and Tab leaves the group for the check box.
  driver::press(*edit_, driver::Key::Tab);
  EXPECT_EQ(driver::focusedItem(*group_), 1);
  driver::press(*group_, driver::Key::Down);
  EXPECT_EQ(group_->itemIndex(), 2);
  EXPECT_EQ(groupClicks_, 1);
  driver::press(*group_, driver::Key::Tab);
  EXPECT_TRUE(box_->focused());
}

TEST_F(Win32Form, AClickAtTheEmptyEndOfARowSelectsItsItem) {
  const Rect row = group_->itemBounds(2);
  // Two pixels inside the row's right edge, past its text, at mid-height.
  driver::click(*group_, {row.right() - 2, row.top + row.height / 2});
  EXPECT_EQ(group_->itemIndex(), 2);
  EXPECT_EQ(groupClicks_, 1);
}

TEST_F(Win32Form, TheRowsShareTheHeightBelowTheCaptionWithoutOverlap) {
  const Rect caption = group_->captionBounds();
  const Rect frame = group_->frameBounds();
  // Each row starts at or below the caption and ends within the frame, and after the first each
  // starts where the previous one ends, so the rows neither overlap nor leave gaps.
  for (int i = 0; i < group_->itemCount(); ++i) {
    const Rect row = group_->itemBounds(i);
    EXPECT_GE(row.top, caption.bottom()) << i;
    EXPECT_LE(row.bottom(), frame.bottom()) << i;
    if (i > 0) {
      EXPECT_EQ(row.top, group_->itemBounds(i - 1).bottom()) << i;
    }
  }
}

TEST_F(Win32Form, TheCheckBoxHoldsEveryLineOfItsCaption) {
  const HWND window = box_->native().window;
  RECT client{};
  GetClientRect(window, &client);
  SIZE ideal{client.right, 0};
  // The system's own measure of the caption at the window's final width must fit its height, and
  // the window may be wider than 169 by at most 26, twice the 13-pixel check mark.
  ASSERT_TRUE(SendMessageW(window, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  EXPECT_LE(ideal.cy, client.bottom) << "the caption's lines are cut";
  EXPECT_LE(client.right, 169 + 26) << "grown no further than it needs";
}

TEST_F(Win32Form, ALoneCrIsALineBreakAndTheCaptionStaysAsSet) {
  // A label only 5 pixels wide that sizes itself to its caption.
  auto* label = form_.make<TLabel>(Rect{10, 200, 5, 21}, TLabel::Sizing::AutoSize);
  label->setCaption("один");
  const int oneLine = label->bounds().height;
  // A lone CR is kept in the caption as set but is given to the window as CR LF, which makes two
  // lines of equal height.
  label->setCaption("один\rдва");
  EXPECT_EQ(label->caption(), "один\rдва");
  EXPECT_EQ(label->bounds().height, 2 * oneLine);
  EXPECT_EQ(win32::windowText(label->native().window), L"один\r\nдва");
  label->setCaption("");
  EXPECT_EQ(label->bounds().height, oneLine) << "an empty label keeps one line";
}

TEST_F(Win32Form, FontsHaveTheCharacterHeightAskedFor) {
  // At zoom 1 and scale 1, the cell height less its internal leading must be the 19 pixels asked
  // for, and the Cyrillic charset must give RUSSIAN_CHARSET.
  const FontHandle font(win32::makeFont(Serif19, 1, 1));
  const HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, font.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  DeleteDC(dc);
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 19);
  EXPECT_EQ(metrics.tmCharSet, RUSSIAN_CHARSET);
}

TEST_F(Win32Form, TheErrorReportIsABoxWithOkTitledWithTheApplication) {
  setApplicationTitle("Игра 1/10");
  driver::ErrorReportCloser closer;
  const int before = activations_;
  // The exception thrown by the dispatched action is reported in a box, which the closer takes and
  // checks for the application's title, the message and a single OK button. After 30 milliseconds
  // of events, closing it must not have raised onActivate again, and the focus must be back on the
  // field.
  form_.dispatch([] { throw std::runtime_error("«AllSuccess»: нет доступа"); });
  ASSERT_EQ(closer.count(), 1);
  EXPECT_EQ(closer.last().title, "Игра 1/10");
  EXPECT_EQ(closer.last().message, "«AllSuccess»: нет доступа");
  EXPECT_TRUE(closer.last().okOnly);
  driver::processEventsFor(30);
  EXPECT_EQ(activations_, before) << "the report's closing is no new activation";
  EXPECT_TRUE(edit_->focused());
}

TEST_F(Win32Form, ActivationRunsAtTheFirstShowAndAfterAnotherWindow) {
  // The show in SetUp already counted one activation, and passing through another window counts
  // one more.
  EXPECT_EQ(activations_, 1);
  ASSERT_TRUE(driver::activateAgain(form_));
  EXPECT_EQ(activations_, 2);
}

}  // namespace

}  // namespace platform::forms
