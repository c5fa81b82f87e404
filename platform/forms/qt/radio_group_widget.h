// RadioGroupWidget: the group box behind a TRadioGroup, drawn as on Windows, the caption on
// the frame's top line, with one RadioRow per item. The rows share the height below the
// caption evenly. Only the selected item takes the focus by Tab; it is also the group's
// focus proxy, so that focusing the group focuses it. The arrow keys are the group's own:
// each selects the next item or the one before, round, and runs the click handler after
// the focus has moved there.
#pragma once

#include <string>
#include <vector>

#include <QButtonGroup>
#include <QGroupBox>

class QRadioButton;

namespace platform::forms {
class TRadioGroup;
}  // namespace platform::forms

namespace platform::forms::qt {

class RadioGroupWidget : public QGroupBox {
 public:
  // owner must outlive the widget. Item 0 is selected.
  RadioGroupWidget(TRadioGroup& owner, QWidget* parent, const std::string& caption,
                   const std::vector<std::string>& items);

  int itemIndex() const { return buttons_.checkedId(); }
  void setItemIndex(int index);
  QRadioButton* item(int index) const;

  // Where the caption's ink stands, and the frame's outer edges, in the group's coordinates.
  QRect captionBounds() const;
  QRect frameBounds() const;

  // Lays the rows out anew in the group's present size.
  void arrangeItems();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int itemCount() const { return static_cast<int>(buttons_.buttons().size()); }
  void keepTabStopOnSelectedItem();
  void selectByArrow(int from, int step);

  TRadioGroup& owner_;
  QButtonGroup buttons_;
};

}  // namespace platform::forms::qt
