// For tests: process ids, this one's and that of a process that no longer runs, that of a child
// that has ended, for the temporary files a killed process leaves behind.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <string>

namespace platform {

inline unsigned long thisProcessId() {
#ifdef _WIN32
  return ::GetCurrentProcessId();
#else
  return static_cast<unsigned long>(::getpid());
#endif
}

// 0 when no child could be made.
inline unsigned long goneProcessId() {
#ifdef _WIN32
  std::wstring command = L"cmd.exe /c exit";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &child))
    return 0;
  ::WaitForSingleObject(child.hProcess, INFINITE);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);  // after this the id may be given to another process
  return child.dwProcessId;
#else
  const pid_t child = ::fork();
  if (child < 0) return 0;
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return static_cast<unsigned long>(child);
#endif
}

}  // namespace platform
