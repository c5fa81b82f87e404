// For tests: process ids, this one's and that of a process that no longer runs, that of a child
// that has ended, for the temporary files a killed process leaves behind.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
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

// Another process of this user that runs while this lives, doing nothing: a child made
// suspended on Windows, one that waits for a signal on POSIX. id() is 0 where none could be
// made.
class RunningChild {
 public:
  RunningChild() {
#ifdef _WIN32
    std::wstring command = L"cmd.exe /c exit";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                         CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &startup, &child_))
      id_ = child_.dwProcessId;
#else
    child_ = ::fork();
    if (child_ == 0) {
      ::pause();
      ::_exit(0);
    }
    if (child_ > 0) id_ = static_cast<unsigned long>(child_);
#endif
  }
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;
  ~RunningChild() {
    if (id_ == 0) return;
#ifdef _WIN32
    ::TerminateProcess(child_.hProcess, 0);
    ::WaitForSingleObject(child_.hProcess, INFINITE);
    ::CloseHandle(child_.hThread);
    ::CloseHandle(child_.hProcess);
#else
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
#endif
  }
  unsigned long id() const {
    return id_;
  }

 private:
#ifdef _WIN32
  PROCESS_INFORMATION child_{};
#else
  pid_t child_ = -1;
#endif
  unsigned long id_ = 0;
};

}  // namespace platform
