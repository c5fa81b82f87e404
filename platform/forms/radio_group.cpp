#include "platform/forms/radio_group.h"

#include <algorithm>

#include <QRadioButton>

#include "platform/forms/form.h"

namespace platform::forms {

namespace {

constexpr int ItemInset = 8;     // from the group's left and right edges
constexpr int BottomMargin = 4;  // below the last item

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent, const QRect& bounds, const std::string& caption,
                         const std::vector<std::string>& items)
    : QGroupBox(QString::fromStdString(caption), parent) {
  buttons_.setExclusive(true);
  int index = 0;
  for (const std::string& text : items) {
    auto* button = new QRadioButton(QString::fromStdString(text), this);
    buttons_.addButton(button, index++);
  }
  setItemIndex(0);
  keepTabStopOnSelectedItem();
  connect(&buttons_, &QButtonGroup::idToggled, this, [this] { keepTabStopOnSelectedItem(); });
  connect(&buttons_, &QButtonGroup::idClicked, this,
          [this](int) { runControlHandler(this, onClick); });
  setGeometry(bounds);
  arrangeItems();
}

QRadioButton* TRadioGroup::item(int index) const {
  return static_cast<QRadioButton*>(buttons_.button(index));
}

void TRadioGroup::setItemIndex(int index) {
  item(index)->setChecked(true);
}

void TRadioGroup::keepTabStopOnSelectedItem() {
  // Items other than the selected one take the focus only by mouse or arrow key.
  for (QAbstractButton* button : buttons_.buttons())
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  arrangeItems();
}

void TRadioGroup::arrangeItems() {
  const int count = itemCount();
  if (count == 0) return;
  const int top = fontMetrics().height();
  const int rowHeight = std::max(1, (height() - top - BottomMargin) / count);
  for (int i = 0; i < count; ++i) {
    QRadioButton* button = item(i);
    // A row lower than the text keeps the text whole; neighbouring buttons then overlap.
    const int buttonHeight = std::max(rowHeight, button->sizeHint().height());
    const int rowCentre = top + i * rowHeight + rowHeight / 2;
    button->setGeometry(ItemInset, rowCentre - buttonHeight / 2, width() - 2 * ItemInset,
                        buttonHeight);
  }
}

}  // namespace platform::forms
