// Texts between the interface's UTF-8 and the system's UTF-16, and a caption as shown.
#include "platform/forms/win32/native.h"

namespace platform::forms::win32 {

// Converts text between UTF-8 and UTF-16 with the Win32 conversion calls. Each conversion first
// measures the result, then fills a string of that length. narrow reads any negative length as a
// null-terminated string. shownText gives every lone carriage return a line feed after it, so
// "a\rb" becomes "a\r\nb" while "\r\n" stays as it is. windowText sizes its buffer from the
// window's reported length plus the terminator.
std::wstring widen(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string narrow(const wchar_t* text, int length) {
  if (length < 0) length = lstrlenW(text);
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::string narrow(const std::wstring& text) {
  return narrow(text.data(), static_cast<int>(text.size()));
}

std::wstring shownText(const std::string& caption) {
  const std::wstring wide = widen(caption);
  std::wstring shown;
  shown.reserve(wide.size() + 8);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    shown += wide[i];
    if (wide[i] == L'\r' && (i + 1 == wide.size() || wide[i + 1] != L'\n')) shown += L'\n';
  }
  return shown;
}

std::wstring windowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  // The copied count can be smaller than the measured length, and it is 0 on failure, so the spare
  // characters are cut off and a failed read comes back empty.
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace platform::forms::win32
