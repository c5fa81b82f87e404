// TForm1 as it opens: its size, place, caption, font and every control with its place,
// size, font, colour, content and tab order. Sizes are at 96 pixels per inch; the forms
// scale them at other densities.
#include <string>
#include <vector>

#include "platform/forms/accessibility.h"
#include "platform/forms/look.h"
#include "window/form1.h"

namespace window {

namespace {

using platform::forms::Color;
using platform::forms::Font;
using platform::forms::Rect;
using platform::forms::TLabel;

// Times New Roman in the Cyrillic character set, at a character height in pixels.
Font timesNewRoman(int pixelHeight, Color color = Color::windowText()) {
  return {.family = "Times New Roman",
          .pixelHeight = pixelHeight,
          .charset = platform::forms::Charset::Cyrillic,
          .color = color};
}

constexpr int WindowFontHeight = 19;

constexpr platform::forms::Size ClientSize{800, 544};
constexpr platform::forms::Point WindowPlace{-4, -4};

constexpr const char* CaptionStart = "Игра 1/10. Тирвандо.  ";

constexpr const char* RulesText =
    "Вы  загадываете одну из десяти цифр:  0, 1, 2, 3, 4, 5, 6, 7, 8, 9 и делаете ставку. "
    "Компьютер начинает также случайно загадывать цифры. Если цифра, загаданная вами, "
    "совпадает с цифрой, загаданной компьютером, то количество ваших монет увеличивается на "
    "9 монет. Если цифра, загаданная вами, не совпадает с цифрой, загаданной компьютером, то "
    "количество ваших монет уменьшается на 1 монету. Максимальное число ходов равно "
    "2000000000 (два миллиарда ходов).";
constexpr const char* PromptText = "Введите одну из десяти цифр и нажмите Enter ";
constexpr const char* StakeCaption = "Ваша ставка";
constexpr const char* LogSwitchCaption = "Записывать в БД не более 10000000 ";
constexpr const char* ExportCaption = "Записать в файл Zorbent.txt";

const std::vector<std::string> StakeItems{"10 монет", "20 монет", "30 монет",
                                          "40 монет", "50 монет", "100 монет"};

}  // namespace

TForm1::TForm1(game::DigitSource& digits, platform::FileSystem& fileSystem)
    : digits_(digits), fileSystem_(fileSystem), moveLog_(records::MoveLogFile, fileSystem) {
  setCaption(std::string(CaptionStart) + ProgramsPageAddress);
  placeAsDesigned(ClientSize, WindowPlace);
  setFont(timesNewRoman(WindowFontHeight));
  createControls();
  bindHandlers();
}

void TForm1::createControls() {
  Label4 = make<TLabel>(Rect{16, 8, 745, 97}, TLabel::Sizing::Fixed);
  Label4->setFont(timesNewRoman(16));
  Label4->setCaption(RulesText);

  Label1 = make<TLabel>(Rect{8, 120, 411, 23}, TLabel::Sizing::AutoSize);
  Label1->setFont(timesNewRoman(21, platform::forms::Black));
  Label1->setCaption(PromptText);

  Edit1 = make<platform::forms::TEdit>(Rect{424, 112, 33, 39});
  Edit1->setFont(timesNewRoman(27));

  RadioGroup1 =
      make<platform::forms::TRadioGroup>(Rect{504, 112, 185, 105}, StakeCaption, StakeItems);

  CheckBox1 = make<platform::forms::TCheckBox>(Rect{8, 160, 169, 49}, LogSwitchCaption);

  Button1 = make<platform::forms::TButton>(Rect{192, 160, 225, 41}, ExportCaption);
  Button1->setEnabled(false);

  Label5 = make<TLabel>(Rect{216, 232, 6, 27}, TLabel::Sizing::AutoSize);
  Label5->setFont(timesNewRoman(24, platform::forms::Red));

  Label2 = make<TLabel>(Rect{13, 296, 5, 21}, TLabel::Sizing::AutoSize);
  Label3 = make<TLabel>(Rect{16, 360, 5, 21}, TLabel::Sizing::AutoSize);

  // For a screen reader: the prompt names the digit field, and the field carries the
  // results, which change while the focus stays in it.
  Label1->setFocusControl(*Edit1);
  platform::forms::describeBy(*Edit1, {Label2, Label3, Label5});

  setTabOrder({Edit1, RadioGroup1, CheckBox1, Button1});
  Edit1->setFocus();
}

void TForm1::bindHandlers() {
  onActivate = [this] { FormActivate(); };
  Edit1->onKeyPress = [this](platform::forms::KeyChar& key) { Edit1KeyPress(key); };
  RadioGroup1->onClick = [this] { RadioGroup1Click(); };
  CheckBox1->onClick = [this] { CheckBox1Click(); };
  Button1->onClick = [this] { Button1Click(); };
}

}  // namespace window
