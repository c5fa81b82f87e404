/*
 * Takes a per-directory lock through a named mutex. mutexNameOf opens the directory without read
 * or write rights and builds a name from its volume serial number and file index. lockDirectory
 * then opens or creates the mutex of that name and waits for it. The lock is a MutexLock that
 * releases and closes the mutex when destroyed; an empty MutexLock stands in where the directory
 * cannot be opened for want of rights.
 */
#include "platform/win32/directory_lock.h"

#include <windows.h>

#include <algorithm>

#include "platform/system_error.h"
#include "platform/win32/wide_names.h"

namespace platform::win32 {

namespace {

class MutexLock : public DirectoryLock {
 public:
  // A null mutex holds nothing.
  explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
  ~MutexLock() override {
    if (!mutex_) return;
    ::ReleaseMutex(mutex_);
    ::CloseHandle(mutex_);
  }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  HANDLE mutex_;
};

// Fixed width and lowercase; bits beyond digits are dropped. hex(0x1A, 4) fills from the right
// with 'a', then '1', then zeros, giving "001a".
std::wstring hex(unsigned long long value, int digits) {
  std::wstring text(static_cast<std::size_t>(digits), L'0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = L"0123456789abcdef"[value & 0xF];
  return text;
}

// The mutex's name for the directory, or nothing where its user may not look at it.
std::optional<std::wstring> mutexNameOf(const std::string& directory, const std::string& name) {
  // Access 0 with FILE_FLAG_BACKUP_SEMANTICS opens a directory handle that needs no read rights on
  // it.
  const HANDLE handle = ::CreateFileW(wideName(directory).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED) return std::nullopt;
    throw systemError(name, FileOperation::Lock, static_cast<int>(error));
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool looked = ::GetFileInformationByHandle(handle, &information);
  // Read before CloseHandle, which may overwrite the last error.
  const DWORD error = ::GetLastError();
  ::CloseHandle(handle);
  if (!looked) throw systemError(name, FileOperation::Lock, static_cast<int>(error));
  const unsigned long long index =
      (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
      information.nFileIndexLow;
  return L"Local\\game110.directory." + hex(information.dwVolumeSerialNumber, 8) + L"." +
         hex(index, 16);
}

DWORD millisecondsOf(std::chrono::milliseconds patience) {
  // Negative patience becomes 0, meaning no wait. Anything from INFINITE upward becomes INFINITE -
  // 1, so a long patience never turns into an endless wait.
  const auto count = std::clamp<long long>(patience.count(), 0, INFINITE - 1);
  return static_cast<DWORD>(count);
}

}  // namespace

std::unique_ptr<DirectoryLock> lockDirectory(const std::string& directory, const std::string& name,
                                             std::chrono::milliseconds patience) {
  const std::optional<std::wstring> mutexName = mutexNameOf(directory, name);
  if (!mutexName) return std::make_unique<MutexLock>(nullptr);
  // Not initially owned: an existing mutex of this name is opened instead, and the wait below is
  // what takes it.
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, mutexName->c_str());
  if (!mutex) throw systemError(name, FileOperation::Lock, static_cast<int>(::GetLastError()));
  const DWORD waited = ::WaitForSingleObject(mutex, millisecondsOf(patience));
  // A mutex abandoned by a holder that ended is owned after this wait all the same.
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
    return std::make_unique<MutexLock>(mutex);
  const DWORD error = ::GetLastError();
  ::CloseHandle(mutex);
  if (waited == WAIT_TIMEOUT)
    throw InOutError(name, FileOperation::Lock, FileError::LockedElsewhere);
  throw systemError(name, FileOperation::Lock, static_cast<int>(error));
}

}  // namespace platform::win32
