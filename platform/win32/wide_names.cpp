/*
 * Converts file names between UTF-8 and UTF-16. Each direction calls the Windows function twice:
 * first with no buffer, to get the length needed, then to fill a string of exactly that length.
 */
#include "platform/win32/wide_names.h"

#include <windows.h>

namespace platform::win32 {

std::wstring wideName(const std::string& name) {
  // An empty name skips both calls and comes back empty.
  if (name.empty()) return {};
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), wide.data(),
                        length);
  return wide;
}

std::string narrowName(const std::wstring& name) {
  if (name.empty()) return {};
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()),
                                           nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), narrow.data(),
                        length, nullptr, nullptr);
  return narrow;
}

}  // namespace platform::win32
