// TRadioGroup: a captioned group of radio buttons in one column, with the index of its
// selected item. It is drawn as on Windows, the caption on the frame's top line; the items
// share the height below the caption evenly, one row each, and a click anywhere on a row
// selects its item. The group is one stop in the tab order, at its selected item. An arrow
// key selects the next item (Down, Right) or the one before (Up, Left), round from the last
// to the first, and runs the click handler as a click does, after the focus has moved there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QButtonGroup>
#include <QGroupBox>

class QRadioButton;

namespace platform::forms {

class TRadioGroup : public QGroupBox {
 public:
  // REQUIRES: parent is the form or a control on it; it owns the group. Item 0 is selected.
  TRadioGroup(QWidget* parent, const QRect& bounds, const std::string& caption,
              const std::vector<std::string>& items);

  // Runs through the form's dispatch when the player selects an item, by mouse or arrow key.
  std::function<void()> onClick;

  int itemIndex() const { return buttons_.checkedId(); }
  // REQUIRES: 0 <= index < itemCount().
  void setItemIndex(int index);
  int itemCount() const { return static_cast<int>(buttons_.buttons().size()); }
  QRadioButton* item(int index) const;

  // Where the caption's ink stands, and the frame's outer edges, in the group's coordinates.
  QRect captionBounds() const;
  QRect frameBounds() const;

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrangeItems();
  void keepTabStopOnSelectedItem();
  void selectByArrow(int from, int step);

  QButtonGroup buttons_;
};

}  // namespace platform::forms
