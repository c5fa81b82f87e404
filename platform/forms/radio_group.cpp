#include "platform/forms/radio_group.h"

#include <qdrawutil.h>
#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "platform/forms/form.h"
#include "platform/forms/radio_row.h"

namespace platform::forms {

namespace {

constexpr int CaptionTop = 1;    // the caption's ink below the group's top edge
constexpr int CaptionLeft = 8;   // from the group's left edge
constexpr int CaptionPad = 2;    // the frame line stops this far either side of the caption
constexpr int FrameLine = 2;     // an etched line: a dark and a light one
constexpr int ItemInset = 8;     // from the group's left and right edges
constexpr int RowsGap = 2;       // between the caption's ink and the first row
constexpr int BottomMargin = 1;  // between the last row and the frame's bottom line

// +1 for a key that selects the next item, -1 for one that selects the item before, else 0.
// The keypad's arrows count too; with Shift, Ctrl or Alt an arrow is not the group's.
int arrowStep(const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
  switch (key.key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
      return 1;
    case Qt::Key_Up:
    case Qt::Key_Left:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent, const QRect& bounds, const std::string& caption,
                         const std::vector<std::string>& items)
    : QGroupBox(QString::fromStdString(caption), parent) {
  buttons_.setExclusive(true);
  int index = 0;
  for (const std::string& text : items) {
    auto* row = new RadioRow(QString::fromStdString(text), this);
    row->installEventFilter(this);  // the arrow keys are the group's
    buttons_.addButton(row, index++);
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

QRect TRadioGroup::captionBounds() const {
  const QRect ink = fontMetrics().tightBoundingRect(title());
  return QRect(zoomedFor(this, CaptionLeft) + ink.left(), CaptionTop, ink.width(), ink.height());
}

QRect TRadioGroup::frameBounds() const {
  const QRect caption = captionBounds();
  const int top = caption.top() + caption.height() / 2;
  return QRect(0, top, width(), height() - top);
}

void TRadioGroup::keepTabStopOnSelectedItem() {
  // Items other than the selected one take the focus only by mouse or arrow key.
  for (QAbstractButton* button : buttons_.buttons())
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int step = arrowStep(*static_cast<QKeyEvent*>(event));
  const int from = buttons_.id(qobject_cast<QAbstractButton*>(watched));
  if (step == 0 || from < 0) return false;
  selectByArrow(from, step);
  return true;
}

// The toolkit's own arrow navigation would run the handler first and move the focus after
// it, undoing a handler that puts the focus elsewhere; here the handler comes last.
void TRadioGroup::selectByArrow(int from, int step) {
  const int count = itemCount();
  QRadioButton* next = item((from + step + count) % count);
  next->setChecked(true);
  next->setFocus(Qt::TabFocusReason);
  runControlHandler(this, onClick);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  arrangeItems();
}

void TRadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) arrangeItems();
}

// The rows share the height between the caption and the frame's bottom line in equal
// parts, the remainder of the division left below the last, so that they neither overlap
// nor leave it and every row, its circle and its caption stand alike, a step apart.
void TRadioGroup::arrangeItems() {
  const int count = itemCount();
  if (count == 0) return;
  const int top = captionBounds().bottom() + 1 + RowsGap;
  const int bottom = frameBounds().bottom() + 1 - FrameLine - BottomMargin;
  const int rowHeight = std::max(1, (bottom - top) / count);
  const int inset = zoomedFor(this, ItemInset);
  for (int i = 0; i < count; ++i)
    item(i)->setGeometry(inset, top + i * rowHeight, width() - 2 * inset, rowHeight);
}

// Drawn as a group box on Windows: an etched frame whose top line runs through the middle
// of the caption, broken where the caption stands.
void TRadioGroup::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect caption = captionBounds();
  const QRect gap(caption.left() - CaptionPad, 0, caption.width() + 2 * CaptionPad,
                  caption.bottom() + 1);
  painter.setClipRegion(QRegion(rect()).subtracted(gap));
  qDrawShadeRect(&painter, frameBounds(), palette(), true, FrameLine / 2);
  painter.setClipping(false);

  const QFontMetrics metrics = fontMetrics();
  const int baseline = CaptionTop - metrics.tightBoundingRect(title()).top();
  const int left = zoomedFor(this, CaptionLeft);
  const QRect line(left, baseline - metrics.ascent(), width() - left, metrics.height());
  style()->drawItemText(&painter, line, Qt::AlignLeft | Qt::AlignTop, palette(), isEnabled(),
                        title(), QPalette::WindowText);
}

}  // namespace platform::forms
