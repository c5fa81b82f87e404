/*
 * Runs a handler inside one try block and turns anything it throws into the report's text, or into
 * no value when it finishes.
 */
#include "platform/forms/handler_error.h"

#include <exception>

namespace platform::forms {

namespace {

constexpr const char* UnknownErrorText = "Неизвестная ошибка";

}  // namespace

std::optional<std::string> runCatchingErrors(const std::function<void()>& handler) noexcept {
  try {
    handler();
    return std::nullopt;
  } catch (const std::exception& error) {
    return std::string(error.what());
  } catch (...) {
    return std::string(UnknownErrorText);
  }
}

}  // namespace platform::forms
