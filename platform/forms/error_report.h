// The standard report of an error raised in an event handler: a modal message box titled
// with the application's title, with the error's message and an OK button, in the font of
// the window it is shown over. The box
// fits the screen it is shown on, with its OK button: a message too long for it is cut.
#pragma once

#include <string_view>

class QWidget;

namespace platform::forms {

// Shows message (UTF-8) and returns once the player has closed the box. REQUIRES: owner is
// a live window, used as the box's parent and for its font.
void showErrorReport(QWidget* owner, std::string_view message);

}  // namespace platform::forms
