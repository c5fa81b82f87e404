// File names as the program holds them (UTF-8) and as Windows takes them (UTF-16).
#pragma once

#include <string>

namespace platform::win32 {

// A byte that is no UTF-8 becomes U+FFFD, so such a name names no file.
std::wstring wideName(const std::string& name);
std::string narrowName(const std::wstring& name);

}  // namespace platform::win32
