// For tests: process ids as the names of temporary files carry them, one of this process
// and one of a process that has ended, which no running process has (until the system gives
// it to a new one).
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <string>

namespace platform {

inline std::string thisProcessId() {
#ifdef _WIN32
  return std::to_string(::GetCurrentProcessId());
#else
  return std::to_string(::getpid());
#endif
}

// A child that ends at once: on Windows this program itself, asked to run no test. The
// empty string where no child could be made.
inline std::string goneProcessId() {
#ifdef _WIN32
  wchar_t program[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return {};
  std::wstring command = L"\"" + std::wstring(program, length) + L"\" --gtest_filter=-*";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &child))
    return {};
  ::WaitForSingleObject(child.hProcess, INFINITE);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  return std::to_string(child.dwProcessId);
#else
  const pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return std::to_string(child);
#endif
}

}  // namespace platform
