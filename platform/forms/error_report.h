// The standard report of an error raised in an event handler: a modal message box with the
// error's message and an OK button only, titled with the application's title, in the font
// of the form it is shown over. The box fits the work area of the screen it is shown on,
// with its OK button: a message too long for it is cut, with an ellipsis, as far as fits.
// Window thread only.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/forms/look.h"

namespace platform::forms {

class TForm;

// Shows message (UTF-8) over owner and returns once the player has closed the box.
void showErrorReport(const TForm& owner, std::string_view message);

// The message that the report shows for error, raised by a handler: its own message, and for
// an error about a file (platform::InOutError) the folder that the file's name counts from,
// the current directory, on lines of its own, so that a player who started the game from a
// menu learns where its files are. Running out of memory reads «Ошибка: недостаточно
// памяти», and any error that is no std::exception «Неизвестная ошибка». Shared by every
// backend's TForm::dispatch.
std::string errorReportText(const std::exception_ptr& error);

// What one report showed, as a test sees it. Geometry in screen coordinates, in the units of
// look.h.
struct ShownErrorReport {
  std::string title;    // UTF-8
  std::string message;  // as shown: cut, with its ellipsis, when it did not fit
  Font font;
  bool okOnly = false;  // its only button is OK
  Rect box;             // the box with its frame
  Rect okButton;
  Rect workArea;  // of the screen it is shown on
};

// For tests, which cannot click a box that waits for a player. While a hook is set, each
// report calls it on the window thread once the box is on the screen, and is then closed as
// by its OK button, so that showErrorReport returns. An empty hook ends this. Set only from
// the window thread, while no report is open.
using ErrorReportHook = std::function<void(const ShownErrorReport&)>;
void setErrorReportHook(ErrorReportHook hook);

}  // namespace platform::forms
