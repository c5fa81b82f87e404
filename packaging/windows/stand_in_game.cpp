// Stands in for the game's program in the installer while the window does not build for
// Windows: like the game's first start, it makes the running total "AllSuccess" (0) in the
// directory it is started in, then ends. Exits with 1 when it cannot.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  HANDLE file = CreateFileW(L"AllSuccess", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS ? 0 : 1;
  const char zero[4] = {};
  DWORD written = 0;
  const bool wrote = WriteFile(file, zero, sizeof zero, &written, nullptr) && written == 4;
  return CloseHandle(file) && wrote ? 0 : 1;
}
