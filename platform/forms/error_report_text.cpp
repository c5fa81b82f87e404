// The words of the standard error report, the same on every backend.
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/errors.h"
#include "platform/forms/error_report.h"

namespace platform::forms {

namespace {

constexpr const char* UnknownErrorText = "Неизвестная ошибка";
constexpr const char* OutOfMemoryText = "Ошибка: недостаточно памяти";

std::string withFolder(const InOutError& error) {
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::current_path(failed);
  if (failed || folder.empty()) return error.what();
  const std::u8string name = folder.u8string();  // UTF-8 whatever the system's code page
  return std::string(error.what()) + "\nПапка с файлами игры:\n" +
         std::string(name.begin(), name.end());
}

}  // namespace

std::string errorReportText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return OutOfMemoryText;  // what() would name the C++ type, in English
  } catch (const InOutError& fileError) {
    return withFolder(fileError);
  } catch (const std::exception& other) {
    return other.what();
  } catch (...) {
    return UnknownErrorText;
  }
}

}  // namespace platform::forms
