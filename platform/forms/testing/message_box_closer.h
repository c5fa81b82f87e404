// Closes the modal message boxes that code under test opens, the way a player would: it
// watches for the application's modal box from the event loop and presses its OK button,
// keeping each box's text. Tests use it around an action that may report an error.
#pragma once

#include <string>
#include <vector>

#include <QRect>
#include <QTimer>

class QWidget;

namespace platform::forms::testing {

class MessageBoxCloser {
 public:
  MessageBoxCloser();

  // The texts of the boxes closed so far, UTF-8, oldest first.
  const std::vector<std::string>& texts() const { return texts_; }
  int count() const { return static_cast<int>(texts_.size()); }
  // The title of the last box closed, UTF-8.
  const std::string& lastTitle() const { return lastTitle_; }

  // The font family and pixel size of the last box closed.
  const std::string& lastFontFamily() const { return lastFontFamily_; }
  int lastFontPixelSize() const { return lastFontPixelSize_; }
  // How many of the boxes had anything but a single OK button.
  int boxesNotOkOnly() const { return boxesNotOkOnly_; }
  // Where the last box stood, its OK button and the available area of its screen, in
  // screen coordinates.
  const QRect& lastBoxGeometry() const { return lastBoxGeometry_; }
  const QRect& lastOkButtonGeometry() const { return lastOkButtonGeometry_; }
  const QRect& lastScreenGeometry() const { return lastScreenGeometry_; }

 private:
  void closeOpenBox();

  QTimer timer_;
  std::vector<std::string> texts_;
  std::string lastTitle_;
  std::string lastFontFamily_;
  int lastFontPixelSize_ = 0;
  int boxesNotOkOnly_ = 0;
  QRect lastBoxGeometry_;
  QRect lastOkButtonGeometry_;
  QRect lastScreenGeometry_;
};

// Lets the event loop run for ms milliseconds, so that queued events and late activations
// arrive.
void processEventsFor(int ms);

// Brings another window to the front and then window again, so that window is activated
// anew, and lets the activation's handlers run. Returns whether both became active.
bool activateAgain(QWidget& window);

}  // namespace platform::forms::testing
