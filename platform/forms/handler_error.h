// How every backend's form runs a handler: an error it raises is caught here and becomes the
// message that the standard error report shows, so that no error unwinds through the
// toolkit or the system. For the backends' TForm::dispatch only.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::forms {

// Runs handler. Returns nothing when it ran to its end, else the message of the error it
// raised (what() of a std::exception, a fixed Russian text for anything else).
std::optional<std::string> runCatchingErrors(const std::function<void()>& handler) noexcept;

}  // namespace platform::forms
