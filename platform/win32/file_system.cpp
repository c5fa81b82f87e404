// The Windows file system behind defaultFileSystem(). Names are UTF-8, relative to the
// current directory, and go to the system in UTF-16. Every handle shares reading, writing
// and deleting, so that a file open here never stops another window's save from replacing
// it, as on POSIX.
#include "platform/file_system.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/system_error.h"
#include "platform/temporary_names.h"
#include "platform/win32/directory_lock.h"
#include "platform/win32/wide_names.h"
#include "platform/win32/windows_file.h"

namespace platform {

namespace {

using win32::narrowName;
using win32::wideName;

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] void raiseLastError(const std::string& name, FileOperation operation) {
  throw systemError(name, operation, static_cast<int>(::GetLastError()));
}

bool isMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::wstring fullPathOf(const std::wstring& name) {
  const DWORD length = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (length == 0) return name;
  std::wstring full(length, L'\0');
  const DWORD written = ::GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
  full.resize(written < length ? written : 0);
  return full;
}

// A name the system takes for a device or a pipe wherever it stands ("NUL", "CON",
// "\\.\pipe\..."): its full path is in the device namespace. Told by the name alone, so
// that such a thing is not even opened.
bool namesADevice(const std::wstring& name) {
  return fullPathOf(name).starts_with(L"\\\\.\\");
}

// What stands under a name, links and junctions followed.
enum class Kind { Missing, RegularFile, Directory, Other };

struct Look {
  Kind kind = Kind::Missing;
  BY_HANDLE_FILE_INFORMATION information{};
};

Kind kindOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& information) {
  if (::GetFileType(handle) != FILE_TYPE_DISK) return Kind::Other;
  if (!::GetFileInformationByHandle(handle, &information)) return Kind::Other;
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Directory
                                                                   : Kind::RegularFile;
}

// Looks through a handle that may neither read nor write; raises the system's reason,
// naming fileName, where the name cannot be looked at.
Look lookAt(const std::wstring& wide, const std::string& fileName, FileOperation operation) {
  if (namesADevice(wide)) return {Kind::Other, {}};
  const HANDLE handle = ::CreateFileW(wide.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    if (isMissing(::GetLastError())) return {};
    raiseLastError(fileName, operation);
  }
  Look look;
  look.kind = kindOf(handle, look.information);
  ::CloseHandle(handle);
  return look;
}

// The reason a file that is there is refused, if it is.
std::optional<FileError> refusalOf(Kind kind) {
  if (kind == Kind::Directory) return FileError::IsDirectory;
  if (kind == Kind::Other) return FileError::NotRegularFile;
  return std::nullopt;
}

// Why CreateFileW(name) failed with error: a directory cannot be opened as a file at all,
// and the player is better told what is there.
InOutError openFailure(const std::string& name, const std::wstring& wide, FileOperation operation,
                       DWORD error) {
  try {
    if (const auto refusal = refusalOf(lookAt(wide, name, operation).kind))
      return InOutError(name, operation, *refusal);
  } catch (const InOutError&) {
    // What is there cannot be looked at either: the open's own reason is the one to give.
  }
  return systemError(name, operation, static_cast<int>(error));
}

// Opens name as a regular file, refusing anything else before a byte is read or written.
// A read-only file is refused for writing as Windows refuses it to everyone, also where the
// system would let a privileged user through (Wine run as root).
HANDLE openHandle(const std::string& name, DWORD access, DWORD disposition,
                  FileOperation operation) {
  const std::wstring wide = wideName(name);
  if (namesADevice(wide)) throw InOutError(name, operation, FileError::NotRegularFile);
  const HANDLE handle = ::CreateFileW(wide.c_str(), access, ShareAll, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw openFailure(name, wide, operation, ::GetLastError());
  BY_HANDLE_FILE_INFORMATION information{};
  std::optional<FileError> refusal = refusalOf(kindOf(handle, information));
  if (!refusal && (access & GENERIC_WRITE) &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
    refusal = FileError::AccessDenied;
  if (refusal) {
    ::CloseHandle(handle);
    throw InOutError(name, operation, *refusal);
  }
  return handle;
}

std::unique_ptr<File> openFile(const std::string& name, DWORD access, DWORD disposition,
                               FileOperation operation) {
  return std::make_unique<win32::WindowsFile>(name,
                                              openHandle(name, access, disposition, operation));
}

std::string directoryOf(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0) return name.substr(0, 1);
  return name.substr(0, slash);
}

// The path a handle's file has once every link on the way is followed, without the "\\?\"
// the system puts in front; empty where the system cannot tell.
std::wstring finalPathOf(HANDLE handle) {
  const DWORD length = ::GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED);
  if (length == 0) return {};
  std::wstring path(length, L'\0');
  const DWORD written =
      ::GetFinalPathNameByHandleW(handle, path.data(), length, FILE_NAME_NORMALIZED);
  if (written == 0 || written >= length) return {};
  path.resize(written);
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
  if (path.starts_with(L"\\\\?\\")) return path.substr(4);
  return path;
}

bool samePath(const std::wstring& a, const std::wstring& b) {
  return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// FILETIME counts 100 ns from 1601.
FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& information) {
  const auto join = [](DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
  };
  const std::uint64_t modified =
      join(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime);
  return FileIdentity{
      .device = information.dwVolumeSerialNumber,
      .inode = join(information.nFileIndexHigh, information.nFileIndexLow),
      .size = join(information.nFileSizeHigh, information.nFileSizeLow),
      .modifiedSeconds = static_cast<std::int64_t>(modified / 10'000'000u),
      .modifiedNanoseconds = static_cast<std::int64_t>(modified % 10'000'000u * 100u)};
}

std::string baseNameOf(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A process that cannot be opened for want of rights is another user's, and runs.
bool isRunning(unsigned long process) {
  if (process == ::GetCurrentProcessId()) return true;
  const HANDLE handle =
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
  if (!handle) return ::GetLastError() == ERROR_ACCESS_DENIED;
  DWORD exitCode = 0;
  const bool running = !::GetExitCodeProcess(handle, &exitCode) || exitCode == STILL_ACTIVE;
  ::CloseHandle(handle);
  return running;
}

class WindowsFileSystem : public FileSystem {
 public:
  std::unique_ptr<File> openExisting(const std::string& name) override {
    return openFile(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FileOperation::Open);
  }

  std::unique_ptr<File> openForReading(const std::string& name) override {
    return openFile(name, GENERIC_READ, OPEN_EXISTING, FileOperation::Open);
  }

  // Emptied only once it is known to be a regular file: CREATE_ALWAYS would empty whatever
  // is there.
  std::unique_ptr<File> create(const std::string& name) override {
    auto file = std::make_unique<win32::WindowsFile>(
        name, openHandle(name, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, FileOperation::Create));
    try {
      file->truncate(0);
    } catch (const InOutError& error) {
      throw InOutError(name, FileOperation::Create, error.reason(), error.systemCode());
    }
    return file;
  }

  // The name holds the process id and a counter, and CREATE_NEW refuses a name taken by any
  // other file (one left behind by a crash, say): then the next counter is tried. The new
  // file takes the directory's inherited permissions.
  TemporaryFile createTemporaryBeside(const std::string& target) override {
    static std::atomic<unsigned> counter{0};
    const std::string prefix =
        temporaryPrefix(target) + std::to_string(::GetCurrentProcessId()) + ".";
    for (int attempt = 0;; ++attempt) {
      std::string name = prefix + std::to_string(counter++);
      try {
        HANDLE handle =
            openHandle(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FileOperation::Create);
        return {name, std::make_unique<win32::WindowsFile>(name, handle)};
      } catch (const InOutError& error) {
        if (error.reason() != FileError::Exists || attempt >= 100) throw;
      }
    }
  }

  // Where links or junctions lead elsewhere, the file they end at, by its full path; else
  // name itself. A link that leads nowhere is left to the later steps.
  std::string resolveLinks(const std::string& name) override {
    const std::wstring wide = wideName(name);
    if (namesADevice(wide)) return name;
    const HANDLE handle = ::CreateFileW(wide.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (fileErrorOf(static_cast<int>(error)) == FileError::LinkLoop)
        throw systemError(name, FileOperation::Create, static_cast<int>(error));
      return name;
    }
    const std::wstring final = finalPathOf(handle);
    ::CloseHandle(handle);
    if (final.empty() || samePath(final, fullPathOf(wide))) return name;
    return narrowName(final);
  }

  // Looked at before it is opened, so that a device is never opened; opening a regular file
  // for writing without emptying it changes nothing, and fails exactly where creating would
  // fail because of its permissions or another program's hold on it.
  void checkReplaceable(const std::string& name) override {
    const std::wstring wide = wideName(name);
    const Look look = lookAt(wide, name, FileOperation::Create);
    if (look.kind == Kind::Missing) return;
    if (const auto refusal = refusalOf(look.kind))
      throw InOutError(name, FileOperation::Create, *refusal);
    if (look.information.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
      throw InOutError(name, FileOperation::Create, FileError::AccessDenied);
    const HANDLE handle =
        ::CreateFileW(wide.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) raiseLastError(name, FileOperation::Create);
    ::CloseHandle(handle);
  }

  // A file with other hard links keeps them only when written where it stands. Its owner is
  // not compared: on Windows a new file's permissions come from its directory, not from
  // the user who makes it.
  bool mustRewriteInPlace(const std::string& name) noexcept override {
    try {
      const Look look = lookAt(wideName(name), name, FileOperation::Create);
      return look.kind == Kind::RegularFile && look.information.nNumberOfLinks > 1;
    } catch (...) {
      return false;
    }
  }

  // The process id in the name tells whose a file is; one whose process is gone is no one's.
  void removeStaleTemporariesBeside(const std::string& target) noexcept override {
    try {
      const std::string directory = directoryOf(target);
      const std::string prefix = temporaryPrefix(baseNameOf(target));
      const std::string pathPrefix =
          target.find_first_of("/\\") == std::string::npos ? "" : directory + "/";
      std::vector<std::string> stale;
      WIN32_FIND_DATAW found{};
      const HANDLE search = ::FindFirstFileW(wideName(pathPrefix + prefix + "*").c_str(), &found);
      if (search == INVALID_HANDLE_VALUE) return;
      do {
        const std::string entry = narrowName(found.cFileName);
        const unsigned long maker = makerOf(entry, prefix);
        const bool plainFile =
            !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
        if (maker > 0 && plainFile && !isRunning(maker)) stale.push_back(pathPrefix + entry);
      } while (::FindNextFileW(search, &found));
      ::FindClose(search);
      for (const std::string& path : stale) ::DeleteFileW(wideName(path).c_str());
    } catch (...) {  // no memory for the names: they stay for the next time
    }
  }

  std::optional<FileIdentity> identify(const std::string& name) override {
    const Look look = lookAt(wideName(name), name, FileOperation::Open);
    if (look.kind == Kind::Missing) return std::nullopt;
    if (const auto refusal = refusalOf(look.kind))
      throw InOutError(name, FileOperation::Open, *refusal);
    return identityOf(look.information);
  }

  std::unique_ptr<DirectoryLock> lockDirectoryOf(const std::string& name,
                                                 std::chrono::milliseconds patience) override {
    return win32::lockDirectory(directoryOf(name), name, patience);
  }

  // One rename that replaces at once, on the disk when it returns (ReplaceFileW is two
  // steps in some implementations, and a crash between them leaves no file). Windows
  // refuses to replace a file that any handle holds open, which a reader (another window,
  // a virus scanner, the search indexer) does for moments only: the rename is tried again
  // for a while before the refusal is reported, the old file untouched.
  void rename(const std::string& from, const std::string& to) override {
    using Clock = std::chrono::steady_clock;
    constexpr auto Patience = std::chrono::seconds(1);
    const std::wstring source = wideName(from);
    const std::wstring target = wideName(to);
    const Clock::time_point deadline = Clock::now() + Patience;
    while (!::MoveFileExW(source.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      const DWORD error = ::GetLastError();
      const bool heldOpen = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
      if (!heldOpen || Clock::now() >= deadline)
        throw systemError(to, FileOperation::Rename, static_cast<int>(error));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  void remove(const std::string& name) override {
    if (!::DeleteFileW(wideName(name).c_str())) raiseLastError(name, FileOperation::Remove);
  }

  // The rename wrote its entry through already; Windows lets no program flush a directory.
  void syncDirectoryOf(const std::string&) noexcept override {}
};

}  // namespace

FileSystem& defaultFileSystem() {
  static WindowsFileSystem fileSystem;
  return fileSystem;
}

}  // namespace platform
