// TRadioGroup: a captioned group of radio buttons in one column, with the index of its
// selected item. It is drawn as on Windows, the caption on the frame's top line; the items
// share the height below the caption evenly, one row each, and a click anywhere on a row,
// its circle, its caption or the empty end of it, selects its item. The group is one stop in
// the tab order, at its selected item. An arrow key (the keypad's too, without Shift, Ctrl or
// Alt) selects the next item (Down, Right) or the one before (Up, Left), round from the last
// to the first, and runs onClick as a click does, after the focus has moved there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace platform::forms {

class TRadioGroup : public TControl {
 public:
  // REQUIRES: items is not empty. Item 0 is selected.
  TRadioGroup(TForm& form, Rect bounds, const std::string& caption,
              const std::vector<std::string>& items);
  ~TRadioGroup() override;

  // Runs through the form's runHandler when the player selects an item, by mouse or by an
  // arrow key, after the selection and the focus have changed.
  std::function<void()> onClick;

  // UTF-8, as given.
  const std::string& caption() const { return caption_; }
  const std::vector<std::string>& items() const { return items_; }
  int itemCount() const { return static_cast<int>(items_.size()); }

  int itemIndex() const;
  // Selects without running onClick. REQUIRES: 0 <= index < itemCount().
  void setItemIndex(int index);

  // In the group's own coordinates: the row of item index (REQUIRES: 0 <= index <
  // itemCount()), the caption's ink, and the frame's outer edges, whose top line runs
  // through the middle of the caption.
  Rect itemBounds(int index) const;
  Rect captionBounds() const;
  Rect frameBounds() const;

 private:
  std::string caption_;
  std::vector<std::string> items_;
};

}  // namespace platform::forms
