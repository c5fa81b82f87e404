// The user's regional settings, as the window system reads them from the environment
// (LC_ALL, then LC_NUMERIC, then LANG).
#pragma once

#include <string>

namespace platform::forms {

// The decimal separator of the user's settings, UTF-8: "," under ru_RU, "." under en_US or
// C.
std::string decimalSeparator();

}  // namespace platform::forms
