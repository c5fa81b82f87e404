// TForm1 as it opens: its size, place, caption, font and every control with its place,
// size, font, colour, content and tab order. Sizes are at 96 pixels per inch; the toolkit
// scales them at other densities.
#include <string>
#include <vector>

#include <QRadioButton>

#include "platform/forms/accessibility.h"
#include "platform/forms/look.h"
#include "window/form1.h"

namespace window {

namespace {

using platform::forms::makeFont;
using platform::forms::setTextColor;
using platform::forms::TLabel;

constexpr const char* FontFamily = "Times New Roman";
constexpr int WindowFontHeight = 19;

// The client area in pixels at 96 pixels per inch.
const QSize ClientSize(800, 544);
const QPoint WindowPlace(-4, -4);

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

// The constructor sets the window's own look first, then builds the controls, then binds the
// handlers.
TForm1::TForm1(game::DigitSource& digits, platform::FileSystem& fileSystem)
    : digits_(digits), fileSystem_(fileSystem), moveLog_(records::MoveLogFile, fileSystem) {
  // The caption is CaptionStart followed directly by ProgramsPageAddress; CaptionStart ends in two
  // spaces that separate the two.
  setWindowTitle(QString::fromUtf8(CaptionStart) + QString::fromUtf8(ProgramsPageAddress));
  placeAsDesigned(ClientSize, WindowPlace);
  setFont(makeFont(FontFamily, WindowFontHeight));
  setTextColor(*this, palette().color(QPalette::WindowText));
  // createControls must run before bindHandlers, because bindHandlers dereferences Edit1,
  // RadioGroup1, CheckBox1 and Button1, which would still be unset pointers otherwise.
  createControls();
  bindHandlers();
}

void TForm1::createControls() {
  // A fixed-size label, unlike the auto-sized ones below, which take their size from their text.
  Label4 = new TLabel(this, QRect(16, 8, 745, 97), TLabel::Sizing::Fixed);
  Label4->setFont(makeFont(FontFamily, 16));
  Label4->setCaption(RulesText);

  Label1 = new TLabel(this, QRect(8, 120, 411, 23), TLabel::Sizing::AutoSize);
  Label1->setFont(makeFont(FontFamily, 21));
  setTextColor(*Label1, Qt::black);
  Label1->setCaption(PromptText);

  Edit1 = new platform::forms::TEdit(this, QRect(424, 112, 33, 39));
  Edit1->setFont(makeFont(FontFamily, 27));

  RadioGroup1 =
      new platform::forms::TRadioGroup(this, QRect(504, 112, 185, 105), StakeCaption, StakeItems);

  CheckBox1 = new platform::forms::TCheckBox(this, QRect(8, 160, 169, 49), LogSwitchCaption);

  Button1 = new platform::forms::TButton(this, QRect(192, 160, 225, 41), ExportCaption);
  // Disabled at start; the game tests expect it enabled after a game only when logging is on.
  Button1->setEnabled(false);

  // The widths of 6 and 5 pixels here are only starting sizes, since auto-sized labels grow with
  // the text the handlers set.
  Label5 = new TLabel(this, QRect(216, 232, 6, 27), TLabel::Sizing::AutoSize);
  Label5->setFont(makeFont(FontFamily, 24));
  setTextColor(*Label5, Qt::red);

  Label2 = new TLabel(this, QRect(13, 296, 5, 21), TLabel::Sizing::AutoSize);
  Label3 = new TLabel(this, QRect(16, 360, 5, 21), TLabel::Sizing::AutoSize);

  // For a screen reader: the prompt names the digit field, and the field carries the
  // results, which change while the focus stays in it.
  Label1->setBuddy(Edit1);
  // Label2, Label3 and Label5 are the outcome, peak and total labels, so a screen reader on Edit1
  // hears the game's results.
  platform::forms::describeBy(*Edit1, {Label2, Label3, Label5});

  // The tab order: the digit field, the stake choice, the switch, the button.
  setTabOrder(Edit1, RadioGroup1->item(0));
  // Each item is linked to the one before it. With six stake items this makes five links, giving
  // the chain Edit1, item 0 to item 5, CheckBox1, Button1. The line after the loop assumes at
  // least one item, since otherwise it would ask for item -1.
  for (int i = 1; i < RadioGroup1->itemCount(); ++i)
    setTabOrder(RadioGroup1->item(i - 1), RadioGroup1->item(i));
  setTabOrder(RadioGroup1->item(RadioGroup1->itemCount() - 1), CheckBox1);
  setTabOrder(CheckBox1, Button1);
  // The digit field has the focus when the window opens, so the player can type a digit and press
  // Enter at once.
  Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::bindHandlers() {
  // Each binding forwards to the member handler of the same name through this, so the window must
  // outlive its controls' callbacks, which holds because the window owns the controls.
  onActivate = [this] { FormActivate(); };
  Edit1->onKeyPress = [this](platform::forms::KeyChar& key) { Edit1KeyPress(key); };
  RadioGroup1->onClick = [this] { RadioGroup1Click(); };
  CheckBox1->onClick = [this] { CheckBox1Click(); };
  Button1->onClick = [this] { Button1Click(); };
}

}  // namespace window
