#include "platform/forms/regional_settings.h"

#include "platform/forms/win32/native.h"

namespace platform::forms {

std::string decimalSeparator() {
  wchar_t separator[8] = {};  // the system allows at most four characters
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  if (length <= 1) return ".";
  return win32::narrow(separator, length - 1);
}

}  // namespace platform::forms
