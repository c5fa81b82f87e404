// shortcut_start LINK SECONDS: starts what a shortcut starts, as the shell does: its target
// with its arguments, in its working directory. Prints "target=" and "directory=" lines (in
// UTF-8), then waits at most SECONDS for the program to make "AllSuccess" in that directory
// or to end, and ends it if it still runs. Exits with 0 when "AllSuccess" is there, with 1
// when it is not or the shortcut cannot be read or started, with 2 on a misused command line.
// A test tool: the installer's test starts the game through the shortcut it installs.
#include <windows.h>
// windows.h first: the shell's headers need its types.
#include <shellapi.h>
#include <shlobj.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

void print(const char* key, const std::wstring& value) {
  std::string utf8(WideCharToMultiByte(CP_UTF8, 0, value.c_str(), -1, nullptr, 0, nullptr, nullptr),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, value.c_str(), -1, utf8.data(), utf8.size(), nullptr, nullptr);
  std::printf("%s=%s\n", key, utf8.c_str());
  std::fflush(stdout);
}

struct Shortcut {
  std::wstring target, arguments, directory;
};

bool readShortcut(const wchar_t* link, Shortcut& shortcut) {
  IShellLinkW* shell = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shell))))
    return false;
  IPersistFile* file = nullptr;
  bool read = SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
              SUCCEEDED(file->Load(link, STGM_READ));
  // The target from the shortcut's item list, which Wine keeps in UTF-16: its copy of the
  // path is in the ANSI code page, which may have no Cyrillic.
  wchar_t text[MAX_PATH] = {};
  PIDLIST_ABSOLUTE items = nullptr;
  read = read && SUCCEEDED(shell->GetIDList(&items)) && SHGetPathFromIDListW(items, text);
  CoTaskMemFree(items);
  shortcut.target = text;
  read = read && SUCCEEDED(shell->GetArguments(text, MAX_PATH));
  shortcut.arguments = text;
  read = read && SUCCEEDED(shell->GetWorkingDirectory(text, MAX_PATH));
  shortcut.directory = text;
  if (file) file->Release();
  shell->Release();
  return read;
}

bool exists(const std::wstring& name) {
  return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc != 3) {
    std::fprintf(stderr, "usage: shortcut_start LINK SECONDS\n");
    return 2;
  }
  const int seconds = _wtoi(argv[2]);
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in \n alone, as the test reads them
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  Shortcut shortcut;
  if (!readShortcut(argv[1], shortcut)) {
    std::fprintf(stderr, "shortcut_start: cannot read the shortcut\n");
    return 1;
  }
  print("target", shortcut.target);
  print("directory", shortcut.directory);

  std::wstring commandLine = L"\"" + shortcut.target + L"\" " + shortcut.arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(shortcut.target.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, shortcut.directory.c_str(), &startup, &process)) {
    std::fprintf(stderr, "shortcut_start: cannot start it: error %lu\n", GetLastError());
    return 1;
  }
  const std::wstring total = shortcut.directory + L"\\AllSuccess";
  for (int waited = 0; waited < seconds * 10 && !exists(total); ++waited)
    if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) break;
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
    TerminateProcess(process.hProcess, 0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exists(total) ? 0 : 1;
}
