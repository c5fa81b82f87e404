// RadioRow: one item of a radio group, drawn within its row and answering a click anywhere
// on it. The toolkit's radio button takes clicks on its circle and caption only, and draws
// at its own size, which a row of a densely laid out group may not have: here the circle
// shrinks to the row and the caption's ink is centred in it, so that the row holds all of
// what the item draws.
#pragma once

#include <QRadioButton>

namespace platform::forms::qt {

class RadioRow : public QRadioButton {
 public:
  // REQUIRES: parent is the group; it owns the row.
  RadioRow(const QString& caption, QWidget* parent);

 protected:
  bool hitButton(const QPoint& position) const override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform::forms::qt
